#pragma once
#include "games/slide/HRGrid.h"

namespace gh {

// Bottom row of a 4 x 4 grid: empty at column 1, tiles 13 at column 0, 14 and 15 at columns 2, 3.
inline HRGrid bottomRowGapAtColumnOne() {
  HRGrid grid(4);
  grid.setNumber({0, 0}, 13);
  grid.setNumber({1, 0}, 0);
  grid.setNumber({2, 0}, 14);
  grid.setNumber({3, 0}, 15);
  return grid;
}

}  // namespace gh

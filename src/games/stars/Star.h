#pragma once
#include <cstdint>

namespace gh {

// One star of the board as a plain record; the screen mirrors it with a sprite.
struct Star {
  int color = 0;         // 0 blue, 1 green, 2 purple, 3 red, 4 yellow
  int column = 0;        // 0 is the left-most column
  int row = 0;           // 0 is the bottom row
  uint8_t selected = 0;  // the mark left by the group search
};

}  // namespace gh

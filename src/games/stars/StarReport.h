#pragma once
#include <vector>

#include "games/stars/Star.h"

namespace gh {

// What the board did, in the order a screen animates it.

// A star taken off the board, with the points label shown over it (0: no label) and the number of
// particles of its burst (0: no burst).
struct StarRemoved {
  Star star;
  int pointsLabel = 0;
  int burstParticles = 0;
};

// A star moved from one cell to another; the screen slides its sprite there.
struct StarMove {
  int fromColumn = 0;
  int fromRow = 0;
  int toColumn = 0;
  int toRow = 0;
};

// Falls inside columns first, then whole columns closing up to the left, each in the order made.
struct StarFallReport {
  std::vector<StarMove> falls;
  std::vector<StarMove> columnMoves;
};

struct StarRemovalReport {
  std::vector<StarRemoved> removed;
  StarFallReport fall;
};

// The outcome of one tap under the board's rule.
struct StarTapReport {
  int groupSize = -1;     // -1: no star in the cell
  bool removed = false;   // false: the group was below the minimum and nothing changed
  int points = 0;         // 5 n² when removed
  bool finished = false;  // the level is over after this removal
  StarRemovalReport removal;
};

// A star given a new colour by the whole-board recolour.
struct StarRecolor {
  int column = 0;
  int row = 0;
  int color = 0;
};

// The whole-board recolour: every star, column by column, each from the bottom up.
struct StarStickReport {
  std::vector<StarRecolor> recolored;
};

}  // namespace gh

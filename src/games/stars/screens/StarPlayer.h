#pragma once
#include <optional>
#include <vector>

#include "games/stars/StarBoard.h"
#include "games/stars/StarLayouts.h"

struct StarCell {
  int column = 0;
  int row = 0;
};

// The autoplay players' choices. The endless player takes the largest group (the first found,
// scanning columns then rows, on a tie); nothing when no group of the board's minimum is left.
std::optional<StarCell> largestGroup(const gh::StarBoard& board);

// The level player follows the layout solver's clearing taps; when the board is not the one the
// plan expects (or the solver found none) it falls back to the largest group.
class StarLevelPlan {
 public:
  void solve(const gh::StarLayout& layout);
  std::optional<StarCell> next(const gh::StarBoard& board);

 private:
  std::vector<StarCell> taps_;
  size_t done_ = 0;
};

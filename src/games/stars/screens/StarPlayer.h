#pragma once
#include <optional>
#include <string>
#include <vector>

#include "games/stars/StarArmedProps.h"
#include "games/stars/StarBoard.h"
#include "games/stars/StarLayouts.h"

struct StarCell {
  int column = 0;
  int row = 0;
};

// The autoplay players' choices, all of them here; the screens only turn them into touches (a
// board tap when the board is at rest, a button's press in two frames).
//
// The largest group: the first found, scanning columns then rows, on a tie; nothing when no group
// of the board's minimum is left.
std::optional<StarCell> largestGroup(const gh::StarBoard& board);

class StarPlayer {
 public:
  // The buttons each player presses when they are on screen, the first found first: the endless
  // player goes on, revives, starts again, gives a recolour back and turns down a prop offer; the
  // level player goes on to the next level when one is cleared and tries again when one is failed.
  static const std::vector<std::string> kEndlessButtons;
  static const std::vector<std::string> kLevelButtons;

  // The endless player taps the largest group, and nothing while a prop waits for a star.
  static std::optional<StarCell> endlessTap(const gh::StarBoard& board, const gh::StarArmedProps& armed);
};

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

/*
 * Picks the cells that the autoplay players tap. largestGroup measures the groups on a copy of the
 * board, and the endless player uses it directly. StarLevelPlan hands out the solver's taps one at
 * a time and turns to largestGroup when they run out or stop fitting, so solve must run before
 * next for there to be a plan.
 */
#include "games/stars/screens/StarPlayer.h"

#include "games/stars/solver/StarSolver.h"

namespace {
// The solver settles the hardest shipped layout well within this many boards.
constexpr uint64_t kSolverBoards = 2'000'000;
}  // namespace

const std::vector<std::string> StarPlayer::kEndlessButtons = {"over_next", "Button_revive", "over_again",
                                                              "StarColorBack", "Button_2"};
const std::vector<std::string> StarPlayer::kLevelButtons = {"Button_next", "Button_again"};

std::optional<StarCell> StarPlayer::endlessTap(const gh::StarBoard& board, const gh::StarArmedProps& armed) {
  if (armed.any()) return std::nullopt;
  return largestGroup(board);
}

std::optional<StarCell> largestGroup(const gh::StarBoard& board) {
  gh::StarBoard probe = board;
  std::optional<StarCell> best;
  // One below the minimum, so that a group of exactly the minimum wins: with a minimum of 3 this
  // starts at 2.
  int bestSize = probe.minimumGroup() - 1;
  bool seen[gh::StarBoard::kColumns][gh::StarBoard::kRows] = {};
  for (int column = 0; column < gh::StarBoard::kColumns; ++column)
    for (int row = 0; row < gh::StarBoard::kRows; ++row) {
      if (seen[column][row] || !probe.starAt(column, row)) continue;
      // Clears the marks of the previous group, which the loop below would otherwise count as part
      // of this one.
      probe.initAllStarSelected();
      const int size = probe.findAllSame(column, row);
      for (int c = 0; c < gh::StarBoard::kColumns; ++c)
        for (int r = 0; r < gh::StarBoard::kRows; ++r)
          if (const gh::Star* star = probe.starAt(c, r); star && star->selected) seen[c][r] = true;
      if (size > bestSize) {
        bestSize = size;
        best = StarCell{column, row};
      }
    }
  return best;
}

void StarLevelPlan::solve(const gh::StarLayout& layout) {
  taps_.clear();
  done_ = 0;
  gh::StarSolver solver(kSolverBoards);
  const gh::StarSolution solution = solver.solve(layout);
  // Unknown is treated like NotClearable: taps_ stays empty and next goes by group size.
  if (solution.verdict != gh::StarVerdict::Clearable) return;
  for (const gh::StarTap& tap : solution.taps) taps_.push_back({tap.column, tap.row});
}

std::optional<StarCell> StarLevelPlan::next(const gh::StarBoard& board) {
  while (done_ < taps_.size()) {
    // done_ moves on at once, so the caller must really tap the cell it is given.
    const StarCell cell = taps_[done_++];
    gh::StarBoard probe = board;
    if (probe.tap(cell.column, cell.row).removed) return cell;
    taps_.clear();  // off the plan: the rest of it no longer fits the board
  }
  return largestGroup(board);
}

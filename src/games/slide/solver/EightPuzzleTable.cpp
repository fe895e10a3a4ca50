/*
 * Finds the distance from home of each reachable 3 x 3 arrangement once, in the constructor, and
 * answers later queries by lookup. rank() turns an arrangement into its index in distances_;
 * states_ is both the search queue and the finished list.
 */
#include "games/slide/solver/EightPuzzleTable.h"

#include <utility>

namespace gh {

namespace {
constexpr int kCells = 9;
constexpr int kPermutations = 362880;

std::vector<PuzzleState> neighbours(const PuzzleState& state) {
  std::vector<PuzzleState> next;
  const int blank = state.blank();
  const int offsets[] = {-3, 3, -1, 1};
  for (int offset : offsets) {
    const int cell = blank + offset;
    if (cell < 0 || cell >= kCells) continue;
    // A sideways step must stay in its row: from cell 2, +1 gives cell 3, which starts the next
    // row.
    if ((offset == -1 || offset == 1) && cell / 3 != blank / 3) continue;
    PuzzleState moved = state;
    moved.slideInto(cell);
    next.push_back(std::move(moved));
  }
  return next;
}
}  // namespace

EightPuzzleTable::EightPuzzleTable() : distances_(kPermutations, -1) {
  const PuzzleState home(3);
  distances_[rank(home.cells())] = 0;
  states_.push_back(home);
  for (size_t at = 0; at < states_.size(); ++at) {
    const int8_t next = static_cast<int8_t>(distances_[rank(states_[at].cells())] + 1);
    for (PuzzleState& neighbour : neighbours(states_[at])) {
      int8_t& known = distances_[rank(neighbour.cells())];
      if (known >= 0) continue;
      known = next;
      states_.push_back(std::move(neighbour));
    }
  }
}

int EightPuzzleTable::distance(const PuzzleState& state) const {
  return state.size() == 3 ? distances_[rank(state.cells())] : -1;
}

// Numbers a permutation of 0 to 8 from 0 to 9! - 1 without gaps, each digit counting the smaller
// tiles that follow. Home has the digits 1,1,1,1,1,1,1,1,0 and rank 46233.
int EightPuzzleTable::rank(const std::vector<uint8_t>& cells) {
  int result = 0;
  for (int i = 0; i < kCells; ++i) {
    int smallerAfter = 0;
    for (int j = i + 1; j < kCells; ++j) smallerAfter += cells[j] < cells[i];
    result = result * (kCells - i) + smallerAfter;
  }
  return result;
}

}  // namespace gh

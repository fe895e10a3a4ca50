/*
 * Holds the puzzle's numbers in one flat array, builds the home arrangement and slides tiles into
 * the empty cell. The empty cell's position is not stored but searched for as the 0, so setNumber
 * can fill a grid in any order. A slide replaces the list of moves left by the previous one.
 */
#include "games/slide/HRGrid.h"

#include <algorithm>

namespace gh {

HRGrid::HRGrid(int n) : n_(std::clamp(n, kMinSize, kMaxSize)), cells_(n_ * n_) {
  for (int column = 0; column < n_; ++column) {
    for (int row = 0; row < n_; ++row) setNumber({column, row}, homeNumber({column, row}));
  }
}

int HRGrid::homeNumber(HRCell cell) const {
  if (cell.column == n_ - 1 && cell.row == 0) return 0;
  // Rows count up from the bottom but numbers run from the top, hence the flip. For n = 3, cell
  // {0, 2} gives 0 * 3 + 0 + 1 = 1 and {1, 0} gives 2 * 3 + 1 + 1 = 8.
  return (n_ - 1 - cell.row) * n_ + cell.column + 1;
}

HRCell HRGrid::emptyCell() const {
  const auto found = std::find(cells_.begin(), cells_.end(), 0);
  const int at = found == cells_.end() ? 0 : static_cast<int>(found - cells_.begin());
  return {at / n_, at % n_};
}

bool HRGrid::contains(HRCell cell) const {
  return cell.column >= 0 && cell.column < n_ && cell.row >= 0 && cell.row < n_;
}

HRSlideResult HRGrid::slide(int distance, int columnStep, int rowStep) {
  lastMoves_.clear();
  HRCell empty = emptyCell();
  HRSlideResult result = kSlideNone;
  for (; distance > 0; --distance) {
    const HRCell tile{empty.column + columnStep, empty.row + rowStep};
    if (!contains(tile)) break;
    const int moving = number(tile);
    setNumber(empty, moving);
    setNumber(tile, 0);
    lastMoves_.push_back({moving, tile, empty});
    // Overwritten on each pass, so the last tile moved decides. From home at n = 3, rightRowAdd(2)
    // moves 8 and then 7, and 7 lands on the home of 8: kSlideMoved.
    result = isAtHome(empty) ? kSlideHome : kSlideMoved;
    empty = tile;
  }
  return result;
}

bool HRGrid::hadOver() const {
  for (int column = 0; column < n_; ++column) {
    for (int row = 0; row < n_; ++row) {
      if (!isAtHome({column, row})) return false;
    }
  }
  return true;
}

// Every slide swaps the empty cell with a neighbour: it flips the arrangement's parity and the parity
// of the empty cell's distance from home at once, so the two agree at home and ever after.
bool HRGrid::isSolvable() const {
  const int count = n_ * n_;
  std::vector<int> homeOf(count);  // number -> index of its home cell
  for (int column = 0; column < n_; ++column)
    for (int row = 0; row < n_; ++row) homeOf[homeNumber({column, row})] = index({column, row});
  std::vector<bool> held(count, false);
  for (const int number : cells_) {
    // Rejecting strays and repeats leaves each number exactly once, which keeps the homeOf lookups
    // below in range and makes the walk close into cycles.
    if (number < 0 || number >= count || held[number]) return false;
    held[number] = true;
  }
  std::vector<bool> seen(count, false);
  int cycles = 0;
  for (int start = 0; start < count; ++start) {
    if (seen[start]) continue;
    ++cycles;
    for (int at = start; !seen[at]; at = homeOf[cells_[at]]) seen[at] = true;
  }
  const HRCell empty = emptyCell();
  const int distance = (n_ - 1 - empty.column) + empty.row;
  // A permutation's parity is that of count minus cycles. At n = 3, swapping 1 and 2 at home gives
  // 9 - 8 = 1 against distance 0: unsolvable.
  return (count - cycles) % 2 == distance % 2;
}

}  // namespace gh

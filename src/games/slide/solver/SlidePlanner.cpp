#include "games/slide/solver/SlidePlanner.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>

#include "games/slide/solver/FifteenSolver.h"

namespace gh {

namespace {

constexpr int kCornerSize = 3;

// Up to four tiles of one line, by their home offsets along it in the order they stand: every tile
// taken out of the line to clear the conflicts costs two extra moves.
int conflictMoves(std::array<int, SlidePlanner::kLargestOptimal> homes, int count) {
  int removed = 0;
  for (;;) {
    int worst = -1;
    int worstCount = 0;
    for (int a = 0; a < count; ++a) {
      int conflicts = 0;
      for (int b = 0; b < count; ++b) {
        if ((a < b && homes[a] > homes[b]) || (b < a && homes[b] > homes[a])) ++conflicts;
      }
      if (conflicts > worstCount) {
        worstCount = conflicts;
        worst = a;
      }
    }
    if (worst < 0) return 2 * removed;
    std::copy(homes.begin() + worst + 1, homes.begin() + count, homes.begin() + worst);
    --count;
    ++removed;
  }
}

class OptimalSearch {
 public:
  explicit OptimalSearch(const PuzzleState& state) : n_(state.size()), blank_(state.blank()) {
    std::copy(state.cells().begin(), state.cells().end(), cells_.begin());
  }

  // Nothing when the search would go past kMostMoves (an arrangement that cannot come home).
  SlidePlanner::Plan run() {
    for (int bound = heuristic(); bound <= kMostMoves;) {
      const int next = search(0, bound, -1);
      if (next == kFound) return path_;
      bound = next;
    }
    return {};
  }

 private:
  static constexpr int kFound = -1;
  static constexpr int kMostMoves = 31;  // no 3 x 3 arrangement needs more

  int heuristic() const {
    int total = 0;
    for (int p = 0; p < n_ * n_; ++p) {
      if (cells_[p] == 0) continue;
      const int home = cells_[p] - 1;
      total += std::abs(p / n_ - home / n_) + std::abs(p % n_ - home % n_);
    }
    for (int line = 0; line < n_; ++line) {
      std::array<int, SlidePlanner::kLargestOptimal> inRow{}, inColumn{};
      int rows = 0, columns = 0;
      for (int along = 0; along < n_; ++along) {
        const int rowTile = cells_[line * n_ + along];
        if (rowTile != 0 && (rowTile - 1) / n_ == line) inRow[rows++] = (rowTile - 1) % n_;
        const int columnTile = cells_[along * n_ + line];
        if (columnTile != 0 && (columnTile - 1) % n_ == line) inColumn[columns++] = (columnTile - 1) / n_;
      }
      total += conflictMoves(inRow, rows) + conflictMoves(inColumn, columns);
    }
    return total;
  }

  // Depth-first to the bound: kFound, or the least cost that went over it.
  int search(int cost, int bound, int previousBlank) {
    const int h = heuristic();
    if (cost + h > bound) return cost + h;
    if (h == 0) return kFound;
    int least = INT_MAX;
    const int row = blank_ / n_;
    const int column = blank_ % n_;
    const std::array<int, 4> neighbours = {row > 0 ? blank_ - n_ : -1, row + 1 < n_ ? blank_ + n_ : -1,
                                           column > 0 ? blank_ - 1 : -1, column + 1 < n_ ? blank_ + 1 : -1};
    for (const int next : neighbours) {
      if (next < 0 || next == previousBlank) continue;
      const int from = blank_;
      slide(next);
      path_.push_back(next);
      const int result = search(cost + 1, bound, from);
      if (result == kFound) return kFound;
      least = std::min(least, result);
      path_.pop_back();
      slide(from);
    }
    return least;
  }

  void slide(int cell) {
    cells_[blank_] = cells_[cell];
    cells_[cell] = 0;
    blank_ = cell;
  }

  int n_;
  std::array<uint8_t, SlidePlanner::kLargestOptimal * SlidePlanner::kLargestOptimal> cells_{};
  int blank_;
  SlidePlanner::Plan path_;
};

// Places tiles with breadth-first searches over the positions of the empty cell and the one or two
// tiles being placed, around the tiles already placed (which stay locked).
class ConstructiveSolver {
 public:
  explicit ConstructiveSolver(const PuzzleState& state)
      : n_(state.size()),
        cells_(state.cells().begin(), state.cells().end()),
        blank_(state.blank()),
        locked_(cells_.size(), false) {}

  SlidePlanner::Plan run() {
    for (int corner = 0; n_ - corner > kCornerSize; ++corner) {
      placeRow(corner);
      placeColumn(corner);
    }
    finishCorner();
    return plan_;
  }

 private:
  int cell(int row, int column) const { return row * n_ + column; }
  static int homeTile(int cell) { return cell + 1; }
  int where(int tile) const {
    return static_cast<int>(std::find(cells_.begin(), cells_.end(), tile) - cells_.begin());
  }

  void placeRow(int top) {
    for (int column = top; column < n_ - 2; ++column) placeAndLock(cell(top, column));
    placeLastPair(cell(top, n_ - 2), cell(top, n_ - 1), cell(top + 1, n_ - 1));
  }

  void placeColumn(int left) {
    for (int row = left + 1; row < n_ - 2; ++row) placeAndLock(cell(row, left));
    placeLastPair(cell(n_ - 2, left), cell(n_ - 1, left), cell(n_ - 1, left + 1));
  }

  void placeAndLock(int target) {
    move({homeTile(target)}, {target});
    locked_[target] = true;
  }

  // The last two tiles of a line cannot go in one after the other: the first waits in the second's
  // cell, the second beside it, then both step in together.
  void placeLastPair(int first, int second, int beside) {
    const int a = homeTile(first);
    const int b = homeTile(second);
    if (cells_[first] != a || cells_[second] != b) {
      move({a}, {second});
      locked_[second] = true;
      move({b}, {beside});  // may be boxed in; the joint search below then finds the way
      locked_[second] = false;
      move({a, b}, {first, second});
    }
    locked_[first] = locked_[second] = true;
  }

  // Moves the tiles to the targets in the fewest moves that leave the locked cells alone; false
  // (and no move) when there is no way.
  bool move(const std::vector<int>& tiles, const std::vector<int>& targets) {
    const int cells = n_ * n_;
    const int tracked = static_cast<int>(tiles.size());
    int states = cells;
    for (int i = 0; i < tracked; ++i) states *= cells;
    std::vector<int> parent(states, -1);
    const auto encode = [&](int blank, const std::array<int, 2>& at) {
      int code = blank;
      for (int i = tracked - 1; i >= 0; --i) code = code * cells + at[i];
      return code;
    };
    const auto decode = [&](int code, int& blank, std::array<int, 2>& at) {
      for (int i = 0; i < tracked; ++i) {
        at[i] = code % cells;
        code /= cells;
      }
      blank = code;
    };
    std::array<int, 2> at{};
    for (int i = 0; i < tracked; ++i) at[i] = where(tiles[i]);
    const int start = encode(blank_, at);
    parent[start] = start;
    std::vector<int> queue{start};
    for (size_t head = 0; head < queue.size(); ++head) {
      int blank = 0;
      decode(queue[head], blank, at);
      bool home = true;
      for (int i = 0; i < tracked; ++i) home = home && at[i] == targets[i];
      if (home) {
        replay(parent, queue[head], start, decode);
        return true;
      }
      for (const int next : neighbours(blank)) {
        if (next < 0 || locked_[next]) continue;
        std::array<int, 2> moved = at;
        for (int i = 0; i < tracked; ++i)
          if (moved[i] == next) moved[i] = blank;
        const int code = encode(next, moved);
        if (parent[code] >= 0) continue;
        parent[code] = queue[head];
        queue.push_back(code);
      }
    }
    return false;
  }

  template <class Decode>
  void replay(const std::vector<int>& parent, int goal, int start, const Decode& decode) {
    std::vector<int> blanks;
    for (int code = goal; code != start; code = parent[code]) {
      int blank = 0;
      std::array<int, 2> at{};
      decode(code, blank, at);
      blanks.push_back(blank);
    }
    std::for_each(blanks.rbegin(), blanks.rend(), [this](int next) { slide(next); });
  }

  std::array<int, 4> neighbours(int at) const {
    const int row = at / n_;
    const int column = at % n_;
    return {row > 0 ? at - n_ : -1, row + 1 < n_ ? at + n_ : -1, column > 0 ? at - 1 : -1,
            column + 1 < n_ ? at + 1 : -1};
  }

  void slide(int next) {
    cells_[blank_] = cells_[next];
    cells_[next] = 0;
    blank_ = next;
    plan_.push_back(next);
  }

  // The bottom-right 3 x 3 holds its own nine numbers now; it is solved as a small grid of its own.
  void finishCorner() {
    const int offset = n_ - kCornerSize;
    std::vector<uint8_t> corner;
    for (int row = 0; row < kCornerSize; ++row) {
      for (int column = 0; column < kCornerSize; ++column) {
        const int tile = cells_[cell(offset + row, offset + column)];
        const int home = tile - 1;
        corner.push_back(
            tile == 0 ? 0
                      : static_cast<uint8_t>((home / n_ - offset) * kCornerSize + (home % n_ - offset) + 1));
      }
    }
    for (const int next : OptimalSearch(PuzzleState(kCornerSize, corner)).run())
      slide(cell(offset + next / kCornerSize, offset + next % kCornerSize));
  }

  int n_;
  std::vector<int> cells_;
  int blank_;
  std::vector<bool> locked_;
  SlidePlanner::Plan plan_;
};

}  // namespace

SlidePlanner::Plan SlidePlanner::optimal(const PuzzleState& state) {
  if (state.size() == kCornerSize) return OptimalSearch(state).run();
  if (state.size() != kLargestOptimal) return {};
  static FifteenSolver fifteen;  // its databases take a moment to build: once per run
  fifteen.solve(state);
  return fifteen.lastPath();
}

SlidePlanner::Plan SlidePlanner::constructive(const PuzzleState& state) {
  if (state.size() <= kCornerSize) return optimal(state);
  return ConstructiveSolver(state).run();
}

SlidePlanner::Plan SlidePlanner::solve(const PuzzleState& state) {
  if (!gridOf(state).isSolvable()) return {};
  return state.size() <= kLargestOptimal ? optimal(state) : constructive(state);
}

PuzzleState SlidePlanner::stateOf(const HRGrid& grid) {
  const int n = grid.size();
  std::vector<uint8_t> cells(n * n);
  for (int p = 0; p < n * n; ++p) cells[p] = static_cast<uint8_t>(grid.number(cellOf(n, p)));
  return PuzzleState(n, cells);
}

HRGrid SlidePlanner::gridOf(const PuzzleState& state) {
  const int n = state.size();
  HRGrid grid(n);
  for (int p = 0; p < n * n; ++p) grid.setNumber(cellOf(n, p), state.cells()[p]);
  return grid;
}

HRCell SlidePlanner::cellOf(int n, int readingCell) { return {readingCell % n, n - 1 - readingCell / n}; }

}  // namespace gh

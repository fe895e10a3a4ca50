/*
 * Solves 4 x 4 arrangements with the fewest moves. The constructor fills one cost table per tile
 * group; solve() then copies the arrangement into cells_, where_ and blank_ and calls search()
 * with a rising bound. search() moves tiles in that shared state and takes each move back, so one
 * solver can run only one solve at a time.
 */
#include "games/slide/solver/FifteenSolver.h"

#include <algorithm>
#include <deque>
#include <limits>

namespace gh {

namespace {
constexpr int kFound = -1;
constexpr uint8_t kUnseen = 255;

int neighbourCells(int cell, int out[4]) {
  int count = 0;
  if (cell >= 4) out[count++] = cell - 4;
  if (cell < 12) out[count++] = cell + 4;
  if (cell % 4 > 0) out[count++] = cell - 1;
  if (cell % 4 < 3) out[count++] = cell + 1;
  return count;
}
}  // namespace

FifteenSolver::FifteenSolver() : groups_{{{1, 2, 3, 5, 6}, {4, 7, 8, 11, 12}, {9, 10, 13, 14, 15}}} {
  groupOf_.fill(-1);
  for (int g = 0; g < kGroups; ++g) {
    for (int tile : groups_[g]) groupOf_[tile] = g;
    buildDatabase(g);
  }
}

// 0-1 breadth-first search backwards from home over (cells of the group's tiles, empty cell);
// moves of other tiles cost nothing. The database keeps the least cost over every empty cell.
void FifteenSolver::buildDatabase(int group) {
  // Six cell numbers of four bits each give 16^6, about 16.8 million, one-byte costs.
  const int states = 1 << (4 * (kGroupTiles + 1));
  std::vector<uint8_t> cost(states, kUnseen);
  auto encode = [](const std::array<int, kGroupTiles + 1>& at) {
    int code = 0;
    // The first tile ends in the lowest four bits and the empty cell in the highest, so a mask can
    // drop the empty cell later. groupIndex() must pack the tiles in the same order.
    for (int k = kGroupTiles; k >= 0; --k) code = code * 16 + at[k];
    return code;
  };
  std::array<int, kGroupTiles + 1> home{};
  for (int k = 0; k < kGroupTiles; ++k) home[k] = groups_[group][k] - 1;
  home[kGroupTiles] = 15;
  std::deque<int> queue{encode(home)};
  cost[queue.front()] = 0;
  while (!queue.empty()) {
    const int code = queue.front();
    queue.pop_front();
    std::array<int, kGroupTiles + 1> at{};
    for (int k = 0, rest = code; k <= kGroupTiles; ++k, rest /= 16) at[k] = rest % 16;
    int next[4];
    const int count = neighbourCells(at[kGroupTiles], next);
    for (int i = 0; i < count; ++i) {
      std::array<int, kGroupTiles + 1> moved = at;
      const auto* tile = std::find(at.begin(), at.begin() + kGroupTiles, next[i]);
      const bool own = tile != at.begin() + kGroupTiles;
      if (own) moved[tile - at.begin()] = at[kGroupTiles];
      moved[kGroupTiles] = next[i];
      const int movedCode = encode(moved);
      const int movedCost = cost[code] + (own ? 1 : 0);
      // A state can be queued more than once, and goes in again only when reached more cheaply.
      // Free moves go to the front and paid ones to the back, which keeps the queue ordered by
      // cost.
      if (movedCost >= cost[movedCode]) continue;
      cost[movedCode] = static_cast<uint8_t>(movedCost);
      own ? queue.push_back(movedCode) : queue.push_front(movedCode);
    }
  }
  databases_[group].assign(1 << (4 * kGroupTiles), kUnseen);
  for (int code = 0; code < states; ++code) {
    // The mask keeps the 20 bits of the five tiles, so 16 codes, one per empty cell, share an
    // entry. Placements with two tiles on one cell are never reached and stay at kUnseen.
    uint8_t& least = databases_[group][code & ((1 << (4 * kGroupTiles)) - 1)];
    least = std::min(least, cost[code]);
  }
}

int FifteenSolver::groupIndex(int group) const {
  int index = 0;
  for (int k = kGroupTiles - 1; k >= 0; --k) index = index * 16 + where_[groups_[group][k]];
  return index;
}

int FifteenSolver::heuristic() const {
  int total = 0;
  for (int g = 0; g < kGroups; ++g) total += databases_[g][groupIndex(g)];
  return total;
}

int FifteenSolver::solve(const PuzzleState& state) {
  for (int cell = 0; cell < 16; ++cell) {
    cells_[cell] = state.cells()[cell];
    where_[cells_[cell]] = cell;
  }
  blank_ = state.blank();
  path_.clear();
  // The first bound is the estimate itself, and each later one is the smallest estimate that
  // exceeded the last, so no possible length is skipped. An arrangement already at home returns 0
  // with an empty path.
  for (int bound = heuristic(); bound <= kMostMoves;) {
    const int next = search(0, bound, -1);
    if (next == kFound) {
      std::reverse(path_.begin(), path_.end());  // the search unwinds from the last move
      return bound;
    }
    bound = next;
  }
  path_.clear();
  return -1;
}

// Returns kFound, or the least cost estimate above the bound for the next iteration.
int FifteenSolver::search(int cost, int bound, int previousBlank) {
  const int estimate = cost + heuristic();
  if (estimate > bound) return estimate;
  if (estimate == cost) return kFound;  // the databases are 0 only at home
  int least = std::numeric_limits<int>::max();
  int next[4];
  const int count = neighbourCells(blank_, next);
  for (int i = 0; i < count; ++i) {
    const int cell = next[i];
    // Sliding the same tile straight back would only undo the last move.
    if (cell == previousBlank) continue;
    const int tile = cells_[cell];
    const int from = blank_;
    // where_ is not updated for the empty cell, as blank_ tracks it and the groups hold only tiles
    // 1 to 15.
    cells_[from] = tile;
    where_[tile] = from;
    cells_[cell] = 0;
    blank_ = cell;
    const int found = search(cost + 1, bound, from);
    // The move is taken back before the result is tested, so the state is restored on success too.
    blank_ = from;
    cells_[cell] = tile;
    where_[tile] = cell;
    cells_[from] = 0;
    if (found == kFound) {
      path_.push_back(cell);
      return kFound;
    }
    least = std::min(least, found);
  }
  return least;
}

}  // namespace gh

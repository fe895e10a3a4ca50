/*
 * Searches for removals that empty a 10 by 10 board, and plays random games on it to gauge its
 * difficulty. gridOf turns a layout into a Grid, groupsOf lists its removable groups, and removed
 * returns the settled board after one of them; the solver and the playouts both build on these
 * three. Search recurses over them with the taps so far in path and the boards shown dead in
 * dead_. It serves a single solve, as its state is not reset.
 */
#include "games/stars/solver/StarSolver.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <unordered_set>

namespace gh {
namespace {
constexpr int kSide = 10;
// Lies outside the colours 0-4 but still fits the three bits a cell gets in the key.
constexpr uint8_t kEmpty = 7;
constexpr int kColors = 5;

// The board packed three bits a cell, column by column: the key of the dead-board table.
struct Key {
  // 21 cells of three bits fill 63 bits of a word, so 100 cells take five words, the last holding
  // 16.
  std::array<uint64_t, 5> words{};
  bool operator==(const Key&) const = default;
};
struct KeyHash {
  size_t operator()(const Key& key) const {
    uint64_t h = 0x9E3779B97F4A7C15ULL;
    for (uint64_t w : key.words) h = (h ^ w) * 0xFF51AFD7ED558CCDULL, h ^= h >> 32;
    return static_cast<size_t>(h);
  }
};

struct Grid {
  std::array<std::array<uint8_t, kSide>, kSide> cell;  // [column][row]
  // Stars left of each colour. It must agree with the cells, because empty and hopeless look only
  // here.
  std::array<int, kColors> counts{};

  bool inside(int c, int r) const { return c >= 0 && c < kSide && r >= 0 && r < kSide; }
  bool empty() const {
    return std::all_of(counts.begin(), counts.end(), [](int n) { return n == 0; });
  }
  bool hopeless() const {
    return std::any_of(counts.begin(), counts.end(), [](int n) { return n == 1 || n == 2; });
  }
  Key key() const {
    Key key;
    // For example cell 25, column 2 and row 5, goes into word 1 at bit 12.
    for (int i = 0; i < kSide * kSide; ++i)
      key.words[i / 21] |= static_cast<uint64_t>(cell[i / kSide][i % kSide]) << (3 * (i % 21));
    return key;
  }
  void settle();
};

// Falls, then empty columns closed to the left, as the board does after a removal.
void Grid::settle() {
  // target never gets ahead of c, so a column is overwritten only after it has been read. Heights
  // 3, 0, 2 become 3, 2, 0.
  int target = 0;
  for (int c = 0; c < kSide; ++c) {
    std::array<uint8_t, kSide> column;
    column.fill(kEmpty);
    int height = 0;
    for (int r = 0; r < kSide; ++r)
      if (cell[c][r] != kEmpty) column[height++] = cell[c][r];
    if (height > 0) cell[target++] = column;
  }
  for (; target < kSide; ++target) cell[target].fill(kEmpty);
}

struct Group {
  std::bitset<kSide * kSide> cells;
  int size = 0;
  uint8_t color = 0;
  StarTap tap;
};

std::vector<Group> groupsOf(const Grid& grid) {
  std::vector<Group> groups;
  std::bitset<kSide * kSide> seen;
  std::array<int, kSide * kSide> stack;
  for (int c = 0; c < kSide; ++c)
    for (int r = 0; r < kSide; ++r) {
      const uint8_t color = grid.cell[c][r];
      if (color == kEmpty || seen[c * kSide + r]) continue;
      Group group{{}, 0, color, {c, r}};
      int top = 0;
      stack[top++] = c * kSide + r;
      // Marked when pushed, not when popped, so no cell is stacked twice and 100 entries are
      // enough.
      seen.set(c * kSide + r);
      while (top > 0) {
        const int at = stack[--top];
        group.cells.set(at);
        ++group.size;
        const int ac = at / kSide, ar = at % kSide;
        const int next[4][2] = {{ac - 1, ar}, {ac + 1, ar}, {ac, ar + 1}, {ac, ar - 1}};
        for (const auto& n : next) {
          if (!grid.inside(n[0], n[1]) || grid.cell[n[0]][n[1]] != color || seen[n[0] * kSide + n[1]])
            continue;
          seen.set(n[0] * kSide + n[1]);
          stack[top++] = n[0] * kSide + n[1];
        }
      }
      if (group.size >= 3) groups.push_back(group);
    }
  return groups;
}

Grid removed(const Grid& grid, const Group& group);

class Search {
 public:
  explicit Search(uint64_t limit) : limit_(limit) {}

  // True when the grid can be cleared; the taps are then in `path`.
  bool clearable(const Grid& grid) {
    if (grid.empty()) return true;
    if (grid.hopeless() || gaveUp_) return false;
    const Key key = grid.key();
    if (dead_.contains(key)) return false;
    // Empty, hopeless and known dead boards have returned by now, so only boards that get expanded
    // count towards the limit.
    if (limit_ && nodes_ >= limit_) {
      gaveUp_ = true;
      return false;
    }
    ++nodes_;
    std::vector<Group> groups = groupsOf(grid);
    // Small groups first: they spend the fewest stars and keep the most options open.
    std::stable_sort(groups.begin(), groups.end(),
                     [](const Group& a, const Group& b) { return a.size < b.size; });
    for (const Group& group : groups) {
      const Grid next = removed(grid, group);
      path.push_back(group.tap);
      // On success path is left alone all the way up, which leaves the taps in playing order; a
      // failed tap is taken back.
      if (clearable(next)) return true;
      path.pop_back();
      // Must come before the insert below: a branch cut short by the limit proves nothing, and a
      // clearable board could be recorded as dead.
      if (gaveUp_) return false;
    }
    dead_.insert(key);
    return false;
  }

  std::vector<StarTap> path;
  uint64_t nodes() const { return nodes_; }
  bool gaveUp() const { return gaveUp_; }

 private:
  uint64_t limit_;
  uint64_t nodes_ = 0;
  bool gaveUp_ = false;
  std::unordered_set<Key, KeyHash> dead_;
};

Grid gridOf(const StarLayout& layout) {
  Grid grid;
  for (int c = 0; c < kSide; ++c)
    for (int r = 0; r < kSide; ++r) {
      const int value = layout[c * kSide + r];
      // Any value outside 0-4 becomes an empty cell and is not counted.
      grid.cell[c][r] = value >= 0 && value < kColors ? static_cast<uint8_t>(value) : kEmpty;
      if (grid.cell[c][r] != kEmpty) ++grid.counts[value];
    }
  return grid;
}

Grid removed(const Grid& grid, const Group& group) {
  // Works on a copy, so the search can try the next group on the same unchanged grid.
  Grid next = grid;
  for (int i = 0; i < kSide * kSide; ++i)
    if (group.cells[i]) next.cell[i / kSide][i % kSide] = kEmpty;
  next.counts[group.color] -= group.size;
  next.settle();
  return next;
}
}  // namespace

StarPlayouts starRandomPlayouts(const StarLayout& layout, int count, long seed) {
  Random random(seed);
  StarPlayouts result;
  long totalLeft = 0;
  for (int i = 0; i < count; ++i) {
    Grid grid = gridOf(layout);
    // The groups are listed afresh after each removal, since falling stars move cells and can join
    // or split groups.
    for (std::vector<Group> groups = groupsOf(grid); !groups.empty(); groups = groupsOf(grid))
      grid = removed(grid, groups[random.uniformInt(0, static_cast<int>(groups.size()) - 1)]);
    int left = 0;
    for (int n : grid.counts) left += n;
    // Adds 1 when the board was emptied, otherwise 0.
    result.cleared += left == 0;
    totalLeft += left;
  }
  // With a count of zero or less no game is played, and the mean is 0 instead of a division by
  // zero.
  result.meanLeft = count > 0 ? static_cast<double>(totalLeft) / count : 0;
  return result;
}

StarSolution StarSolver::solve(const StarLayout& layout) {
  Search search(nodeLimit_);
  StarSolution solution;
  const bool clearable = search.clearable(gridOf(layout));
  solution.nodes = search.nodes();
  if (clearable) {
    solution.verdict = StarVerdict::Clearable;
    solution.taps = search.path;
  } else {
    // Failing without giving up means that every branch was ruled out, which is the proof that the
    // layout cannot be cleared.
    solution.verdict = search.gaveUp() ? StarVerdict::Unknown : StarVerdict::NotClearable;
  }
  return solution;
}

uint32_t starLayoutFingerprint(const StarLayout& layout) {
  uint32_t hash = 2166136261u;
  // Mixes in each value as one 32-bit step, not byte by byte; changing that would make stored
  // fingerprints stop matching their layouts.
  for (int value : layout) hash = (hash ^ static_cast<uint32_t>(value)) * 16777619u;
  return hash;
}

}  // namespace gh

#pragma once
#include <vector>

namespace gh {

// A cell of the puzzle grid: column 0 is the left edge, row 0 the bottom edge.
struct HRCell {
  int column = 0;
  int row = 0;
  bool operator==(const HRCell&) const = default;
};

// One tile that slid one cell into the empty cell.
struct HRTileMove {
  int number = 0;
  HRCell from;
  HRCell to;
  bool operator==(const HRTileMove&) const = default;
};

// Results of a slide: nothing moved, tiles moved and the last one is away from home, or it is home.
enum HRSlideResult { kSlideNone = 0, kSlideMoved = 2, kSlideHome = 3 };

// The N x N sliding-puzzle grid. 0 is the empty cell; the home arrangement reads 1 ... N*N-1 from
// the top-left corner row by row, with the empty cell at the bottom right.
class HRGrid {
 public:
  static constexpr int kMinSize = 3;
  static constexpr int kMaxSize = 10;
  static bool isValidSize(int n) { return n >= kMinSize && n <= kMaxSize; }

  // The home arrangement of size n (clamped to 3 ... 10).
  explicit HRGrid(int n = kMinSize);

  int size() const { return n_; }
  // The number in a cell; -1 for a cell outside the grid, where setNumber does nothing.
  int number(HRCell cell) const { return contains(cell) ? cells_[index(cell)] : -1; }
  void setNumber(HRCell cell, int number) {
    if (contains(cell)) cells_[index(cell)] = number;
  }
  int homeNumber(HRCell cell) const;
  bool isAtHome(HRCell cell) const { return number(cell) == homeNumber(cell); }
  // The cell holding 0; the bottom-left cell when there is none.
  HRCell emptyCell() const;

  // Each slides up to `distance` tiles of the empty cell's column (down / up) or row (left / right)
  // toward the empty cell, one cell at a time, and stops at the edge. `downColAdd` moves the tiles
  // above the empty cell down, `upColAdd` those below it up, `leftRowAdd` those right of it left,
  // `rightRowAdd` those left of it right. The tiles that moved are in lastMoves().
  HRSlideResult downColAdd(int distance) { return slide(distance, 0, 1); }
  HRSlideResult upColAdd(int distance) { return slide(distance, 0, -1); }
  HRSlideResult leftRowAdd(int distance) { return slide(distance, 1, 0); }
  HRSlideResult rightRowAdd(int distance) { return slide(distance, -1, 0); }
  const std::vector<HRTileMove>& lastMoves() const { return lastMoves_; }

  // Every cell holds its home number.
  bool hadOver() const;
  // Slides can bring the arrangement home: it holds 0 ... N*N-1 once each, and its parity as a
  // permutation of the home arrangement matches that of the empty cell's distance from home.
  bool isSolvable() const;

 private:
  int index(HRCell cell) const { return cell.column * n_ + cell.row; }
  bool contains(HRCell cell) const;
  // Moves the tile at (empty + step) into the empty cell, `distance` times at most.
  HRSlideResult slide(int distance, int columnStep, int rowStep);

  int n_;
  std::vector<int> cells_;  // column by column, each from the bottom up, like a level-file line
  std::vector<HRTileMove> lastMoves_;
};

}  // namespace gh

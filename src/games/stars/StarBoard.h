#pragma once
#include <array>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "games/stars/Star.h"
#include "games/stars/StarReport.h"
#include "platform/Geometry.h"
#include "platform/Random.h"

namespace gh {

// Which screen the board serves: the endless game (groups of 2, over when no pair is left) or the
// level game (groups of 3, over when no group of 3 is left).
enum class StarRule { Endless, Level };

// The 10 × 10 star board, indexed [column][row]. After every operation except a layout fill (which
// keeps the picture as drawn) the stars of each column sit on rows 0…k−1, the non-empty columns
// are 0…m−1, and no star is selected. Cells outside the board are refused, never read.
class StarBoard {
 public:
  static constexpr int kColumns = 10;
  static constexpr int kRows = 10;
  static constexpr int kCells = kColumns * kRows;
  static constexpr float kCellSize = 54;
  static constexpr float kBottom = 105;
  static constexpr int kLayoutEmpty = 6;
  static constexpr int kBombBurst = 9;
  // Seconds a star takes to slide into its new cell.
  static constexpr float kMoveSeconds = 0.1f;

  // Where a screen draws a star, given its cell.
  using DrawnPosition = std::function<Vec2(const Star&)>;

  StarBoard(StarRule rule, Random& random);

  static Vec2 positionOfItem(int column, int row);
  static bool isInside(int column, int row);

  StarRule rule() const { return rule_; }
  int minimumGroup() const { return rule_ == StarRule::Endless ? 2 : 3; }

  // Random fill for an endless-game level (no red on levels 1–3); false for a level below 1.
  bool createStar(int level);
  // Fill from 100 values indexed [column × 10 + row]: 0–4 a star, 6 an empty cell. Anything else
  // is refused with a log line and the board is left as it was.
  bool fillFromLayout(std::span<const int> values);

  const Star* starAt(int column, int row) const;
  // The star's colour, or -1 for an empty or outside cell.
  int colorAt(int column, int row) const;
  int totalStarNum() const;

  // The first star (columns 0–9, rows 0–9) whose 54 × 54 square at its drawn position, edges
  // included, holds the point; the resting positions when the screen passes none.
  const Star* pointToStar(Vec2 point) const;
  const Star* pointToStar(Vec2 point, const DrawnPosition& drawnAt) const;

  void initAllStarSelected();
  // Marks the same-coloured group holding the cell and returns its size; -1 for an empty or
  // outside cell.
  int findAllSame(int column, int row);
  // Removes every selected star (points labels 10 k − 5 counting k down, bursts of 3 n), then
  // lets the rest fall and close up.
  StarRemovalReport delSameStar();
  StarFallReport starDown();
  bool isFinish() const;

  // A whole tap under the board's rule: clear the marks, find the group, and remove it when it
  // is large enough.
  StarTapReport tap(int column, int row);

  // The bomb on a cell: its eight neighbours, then the star itself. Nothing for an empty or
  // outside cell.
  StarRemovalReport runBoom(int column, int row);
  // Every star gets a random colour of all five.
  StarStickReport runStick();
  bool setStarColor(int column, int row, int color);

 private:
  using Cell = std::optional<Star>;

  Cell& cell(int column, int row) { return cells_[column][row]; }
  const Cell& cell(int column, int row) const { return cells_[column][row]; }
  void clear();
  void place(int column, int row, int color);
  int searchFrom(int column, int row, int color);
  int randomColor(int choices);
  void moveStar(int fromColumn, int fromRow, int toColumn, int toRow);
  void letColumnsFall(std::vector<StarMove>& falls);
  void closeColumns(std::vector<StarMove>& moves);
  bool hasRemovableGroup() const;
  StarRemoved takeStar(int column, int row, int pointsLabel, int burstParticles);

  StarRule rule_;
  Random& random_;
  std::array<std::array<Cell, kRows>, kColumns> cells_{};
};

}  // namespace gh

#pragma once
#include <vector>

#include "games/slide/HRGrid.h"
#include "games/slide/solver/PuzzleState.h"

namespace gh {

// Plans the moves that bring an arrangement home. A plan lists, move by move, the reading-order
// cell whose tile slides into the empty cell (so the empty cell visits those cells in turn).
class SlidePlanner {
 public:
  using Plan = std::vector<int>;
  // The largest grid the optimal search handles in a blink.
  static constexpr int kLargestOptimal = 4;

  // The fewest moves, by iterative-deepening A*: on Manhattan distance plus linear conflicts for
  // 3 x 3, on the additive pattern databases of FifteenSolver for 4 x 4 (built on first use).
  // Larger grids get an empty plan.
  static Plan optimal(const PuzzleState& state);
  // Places the top row and the left column one tile at a time until a 3 x 3 corner is left, which
  // the optimal search finishes. Works on every solvable grid, far from the fewest moves.
  static Plan constructive(const PuzzleState& state);
  // The optimal plan up to kLargestOptimal, the constructive one above; an empty plan for an
  // arrangement that cannot come home.
  static Plan solve(const PuzzleState& state);

  // The grid's arrangement in reading order, and a reading-order cell as the grid's column and row.
  static PuzzleState stateOf(const HRGrid& grid);
  static HRGrid gridOf(const PuzzleState& state);
  static HRCell cellOf(int n, int readingCell);
};

}  // namespace gh

// The generator's difficulty measures against plain breadth-first search on short scrambles.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "games/slide/solver/EightPuzzleTable.h"
#include "games/slide/solver/FifteenSolver.h"
#include "games/slide/solver/LowerBound.h"
#include "platform/Random.h"

namespace gh {
namespace {

// Fewest moves home by breadth-first search; only for arrangements a few moves away.
int searchedDistance(const PuzzleState& start) {
  std::map<std::vector<uint8_t>, int> seen{{start.cells(), 0}};
  std::vector<PuzzleState> frontier{start};
  // The depth has no limit, so the start must be able to come home; otherwise the loop would never
  // return.
  for (int depth = 0;; ++depth) {
    std::vector<PuzzleState> next;
    for (const PuzzleState& state : frontier) {
      if (state.isHome()) return depth;
      const int n = state.size();
      const int blank = state.blank();
      for (int cell : {blank - n, blank + n, blank - 1, blank + 1}) {
        // The row comparison stops a step sideways from wrapping: on 3 x 3, cell 2 is blank - 1
        // for a blank at 3 but lies in the row above.
        if (cell < 0 || cell >= n * n || ((cell == blank - 1 || cell == blank + 1) && cell / n != blank / n))
          continue;
        PuzzleState moved = state;
        moved.slideInto(cell);
        // Only the first arrival at an arrangement is queued. As the search goes depth by depth,
        // that arrival is also the shortest.
        if (seen.emplace(moved.cells(), depth + 1).second) next.push_back(moved);
      }
    }
    frontier.swap(next);
  }
}

TEST(SlidegenMeasures, OptimalCountsMatchSearchAndBoundTheLowerBound) {
  const EightPuzzleTable table;
  FifteenSolver solver;
  // The fixed seed repeats the same scrambles on every run, and walks of at most 14 moves keep the
  // plain search small.
  Random random(7);
  for (int moves = 1; moves <= 14; ++moves) {
    PuzzleState eight(3);
    eight.randomWalk(moves, random);
    EXPECT_EQ(table.distance(eight), searchedDistance(eight)) << moves;
    PuzzleState fifteen(4);
    fifteen.randomWalk(moves, random);
    const int optimal = solver.solve(fifteen);
    EXPECT_EQ(optimal, searchedDistance(fifteen)) << moves;
    EXPECT_LE(manhattanLinearConflict(fifteen), optimal) << moves;
  }
}

TEST(SlidegenMeasures, LinearConflictAddsTwoMovesPerTileTakenOutOfItsLine) {
  PuzzleState swapped(3, {2, 1, 3, 4, 5, 6, 7, 8, 0});  // 1 and 2 swapped in their home row
  // Tiles 1 and 2 are one step from home each, and one of them must leave the row and return,
  // which adds 2.
  EXPECT_EQ(manhattanLinearConflict(swapped), 2 + 2);
  PuzzleState reversed(4, {4, 3, 2, 1, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0});
  // The distances are 3 + 1 + 1 + 3 = 8, and three of the four reversed tiles must step out of the
  // row.
  EXPECT_EQ(manhattanLinearConflict(reversed), 8 + 3 * 2);
}

}  // namespace
}  // namespace gh

// The autoplay player's plans, replayed on the shipped levels: they bring every grid home, and on
// 3 x 3 and 4 x 4 they are as short as the generator's optimal measures say.
#include <gtest/gtest.h>

#include <string>

#include "games/slide/HRLevelReader.h"
#include "games/slide/solver/EightPuzzleTable.h"
#include "games/slide/solver/FifteenSolver.h"
#include "games/slide/solver/SlidePlanner.h"
#include "platform/FileUtils.h"

namespace gh {
namespace {

PuzzleState level(int n, int number) {
  FileUtils& files = FileUtils::instance();
  files.setAssetRoot(std::string(GAMEHALL_SOURCE_DIR) + "/assets");
  files.addSearchPath("hrd");
  HRGrid grid(n);
  // Checked with EXPECT because a function that returns a value cannot use ASSERT.
  EXPECT_EQ(HRLevelReader(files).createGrid(n, number, grid), HRLevelStatus::kOk);
  return SlidePlanner::stateOf(grid);
}

// Replays the plan; false when a move is not next to the empty cell.
bool replay(PuzzleState& state, const SlidePlanner::Plan& plan) {
  const int n = state.size();
  for (const int cell : plan) {
    const int blank = state.blank();
    const bool vertical = cell == blank - n || cell == blank + n;
    // Neighbouring indices may lie in different rows: with n = 3, cells 2 and 3 differ by one but
    // do not touch, hence the row comparison.
    const bool horizontal = (cell == blank - 1 || cell == blank + 1) && cell / n == blank / n;
    // The range test is needed too. With the empty cell at 0, cell -1 passes the horizontal test
    // since -1 / 3 is 0 in C++, and cell -3 passes the vertical one.
    if (cell < 0 || cell >= n * n || !(vertical || horizontal)) return false;
    state.slideInto(cell);
  }
  return true;
}

TEST(SlidePlanner, AnArrangementThatCannotComeHomeGetsAnEmptyPlanAtOnce) {
  for (const int n : {3, 4, 6}) {
    HRGrid grid(n);
    const HRCell a{0, n - 1}, b{1, n - 1};  // the first two tiles of the top row
    const int first = grid.number(a);
    grid.setNumber(a, grid.number(b));
    grid.setNumber(b, first);
    EXPECT_TRUE(SlidePlanner::solve(SlidePlanner::stateOf(grid)).empty()) << n;
  }
}

TEST(SlidePlanner, GridCellsAndReadingOrderAgree) {
  HRGrid grid(3);
  EXPECT_EQ(SlidePlanner::stateOf(grid).cells(), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 0}));
  // Reading order starts at the top left, while grid rows count from the bottom, so index 0 is row
  // 2 on 3 x 3.
  EXPECT_EQ(SlidePlanner::cellOf(3, 0), (HRCell{0, 2}));
  EXPECT_EQ(SlidePlanner::cellOf(3, 8), (HRCell{2, 0}));
}

TEST(SlidePlanner, EveryThreeByThreeLevelInItsOptimalNumberOfMoves) {
  const EightPuzzleTable table;
  for (int number = 1; number <= 100; ++number) {
    PuzzleState state = level(3, number);
    const SlidePlanner::Plan plan = SlidePlanner::solve(state);
    // The length must be compared before the replay, because replay moves the tiles of state
    // itself and the distance afterwards would be 0.
    EXPECT_EQ(static_cast<int>(plan.size()), table.distance(state)) << number;
    ASSERT_TRUE(replay(state, plan)) << number;
    EXPECT_TRUE(state.isHome()) << number;
  }
}

TEST(SlidePlanner, FourByFourLevelsInTheirOptimalNumberOfMoves) {
  FifteenSolver solver;
  // A sample of three levels, the first, a middle one and the last. As above, the solver has to
  // see the state before it is replayed.
  for (const int number : {1, 50, 100}) {
    PuzzleState state = level(4, number);
    const SlidePlanner::Plan plan = SlidePlanner::solve(state);
    EXPECT_EQ(static_cast<int>(plan.size()), solver.solve(state)) << number;
    ASSERT_TRUE(replay(state, plan)) << number;
    EXPECT_TRUE(state.isHome()) << number;
  }
}

TEST(SlidePlanner, TheConstructivePlanBringsTheHardestLevelOfEveryLargerSizeHome) {
  for (int n = 5; n <= 10; ++n) {
    PuzzleState state = level(n, 100);
    // Here only legal moves and arrival at home are required; the length of the plan is not
    // checked.
    ASSERT_TRUE(replay(state, SlidePlanner::solve(state))) << n;
    EXPECT_TRUE(state.isHome()) << n;
  }
}

TEST(SlidePlanner, AGridAtHomeNeedsNoMove) {
  // PuzzleState(n) starts out at home, so a correct plan is empty. Sizes 3 and 4 stand for the
  // plans tested for optimal length, 7 for the constructive ones.
  for (const int n : {3, 4, 7}) EXPECT_TRUE(SlidePlanner::solve(PuzzleState(n)).empty()) << n;
}

// The player's choices are pinned: among equally short plans it takes the same one, and on a large
// grid the same constructive one; a change of its policy must rewrite these on purpose.
TEST(SlidePlanner, ThePlayersMovesArePinned) {
  const struct {
    int n, number;
    const char* moves;
  } cases[] = {
      {3, 1, "3 0 1 2 5 8 "},
      {4, 50, "10 9 5 6 7 11 15 14 10 9 5 6 7 11 10 9 8 4 5 1 2 3 7 6 10 9 8 4 5 9 13 14 15 "},
      {6, 3, "12 13 14 20 21 27 28 34 33 27 26 32 33 34 28 22 23 29 35 "},
  };
  for (const auto& c : cases) {
    std::string moves;
    for (const int cell : SlidePlanner::solve(level(c.n, c.number))) moves += std::to_string(cell) + " ";
    EXPECT_EQ(moves, c.moves) << c.n << " x " << c.n << " level " << c.number;
  }
}

}  // namespace
}  // namespace gh

/*
 * Drives the puzzle with touches and clock ticks, without a scene. Each swipe begins on the centre
 * of a chosen cell and ends at an offset from it. The offset decides the direction, and the
 * touched cell's column or row distance to the empty cell decides how far to slide, so the tests
 * can vary the two separately. The returned report carries the slide, its result, the sound, the
 * step count and whether the puzzle was solved.
 */
#include <gtest/gtest.h>

#include "SlideGrids.h"
#include "games/slide/HRPuzzle.h"

namespace gh {
namespace {

// The board as the game screen places it: at (25, 220), 490 units wide on a 540-wide screen.
constexpr Vec2 kOrigin{25, 220};
constexpr float kSide = 490;

Vec2 centreOf(const HRPuzzle& puzzle, HRCell cell) {
  // Row 0 is at the bottom and y grows upwards, so cell {2, 2} has its centre 2.5 cell sizes right
  // of and above the origin.
  const float c = puzzle.cellSize();
  return {kOrigin.x + (cell.column + 0.5f) * c, kOrigin.y + (cell.row + 0.5f) * c};
}

HRMoveReport swipe(HRPuzzle& puzzle, Vec2 from, float dx, float dy) {
  // EXPECT is needed here because a gtest ASSERT can only be used in functions returning void.
  EXPECT_TRUE(puzzle.touchBegan(from));
  return puzzle.touchEnded({from.x + dx, from.y + dy});
}

TEST(HRPuzzle, LeftSwipeFromColumnThreeMovesTheTwoTilesRightOfTheEmptyCell) {
  HRPuzzle puzzle(bottomRowGapAtColumnOne(), kOrigin, kSide);
  // The touch is in row 2 although the tiles move in row 0: only the column counts, 3 - 1 = 2.
  const HRMoveReport report = swipe(puzzle, centreOf(puzzle, {3, 2}), -60, 10);
  EXPECT_TRUE(report.handled);
  EXPECT_EQ(report.slide, HRSlide::kLeft);
  EXPECT_EQ(report.distance, 2);
  EXPECT_EQ(report.moves.size(), 2u);
  EXPECT_EQ(puzzle.grid().emptyCell(), (HRCell{3, 0}));
  EXPECT_EQ(report.result, kSlideHome);  // 15 came home
  EXPECT_STREQ(report.sound, "music/true.mp3");
  EXPECT_TRUE(report.solved);
  EXPECT_EQ(report.steps, 1);
}

TEST(HRPuzzle, BlockedSwipeMovesNothingButCountsAStep) {
  HRGrid grid(3);
  grid.downColAdd(1);  // the empty cell stays in the right-most column, one row up
  HRPuzzle puzzle(grid, kOrigin, kSide);
  // The empty cell is at {2, 1}, with no tile to its right that could move left.
  const HRMoveReport report = swipe(puzzle, centreOf(puzzle, {0, 1}), -100, 0);
  EXPECT_EQ(report.slide, HRSlide::kLeft);
  EXPECT_EQ(report.result, kSlideNone);
  EXPECT_EQ(report.sound, nullptr);
  EXPECT_TRUE(report.moves.empty());
  EXPECT_TRUE(report.stepCounted);
  EXPECT_EQ(puzzle.steps(), 1);
  EXPECT_FALSE(report.solved);
}

TEST(HRPuzzle, TapRunsADownSlideOverTheRowDistanceWithoutAStep) {
  HRPuzzle puzzle(HRGrid(3), kOrigin, kSide);
  // The empty cell is in row 0 and the touch in row 2, hence distance 2. The touched column 0
  // plays no part, as the slide runs in the empty cell's column 2.
  const HRMoveReport report = swipe(puzzle, centreOf(puzzle, {0, 2}), 0, 0);
  EXPECT_EQ(report.slide, HRSlide::kDown);
  EXPECT_EQ(report.distance, 2);
  EXPECT_FALSE(report.stepCounted);
  EXPECT_EQ(puzzle.steps(), 0);
  EXPECT_EQ(report.result, kSlideMoved);  // 6 and 3 moved down
  EXPECT_STREQ(report.sound, "music/move.wav");
  EXPECT_EQ(puzzle.grid().emptyCell(), (HRCell{2, 2}));
}

TEST(HRPuzzle, SwipeDirectionNeedsFiveUnitsRightOrUp) {
  struct Case {
    float dx, dy;
    HRSlide slide;
  };
  // The larger offset picks the axis and a tie goes to the vertical one. On that axis, 5 or more
  // means right or up and anything less means left or down, so even +4 slides left.
  const Case cases[] = {
      {4, 0, HRSlide::kLeft}, {5, 0, HRSlide::kRight}, {-30, 2, HRSlide::kLeft},
      {0, 4, HRSlide::kDown}, {0, 5, HRSlide::kUp},    {1, -30, HRSlide::kDown},
      {20, 20, HRSlide::kUp}, {-20, 20, HRSlide::kUp}, {4.5f, 0, HRSlide::kLeft},
  };
  for (const Case& c : cases) {
    HRPuzzle puzzle(HRGrid(5), kOrigin, kSide);
    const HRMoveReport report = swipe(puzzle, centreOf(puzzle, {2, 2}), c.dx, c.dy);
    EXPECT_EQ(report.slide, c.slide) << c.dx << "," << c.dy;
    // Offsets of equal size slide vertically without counting a step, which is also why a tap at
    // 0, 0 counts none.
    EXPECT_EQ(report.stepCounted, c.dx != c.dy && c.dx != -c.dy) << c.dx << "," << c.dy;
  }
}

TEST(HRPuzzle, RightSwipeUsesTheColumnDistanceOfTheTouchedCell) {
  HRPuzzle puzzle(HRGrid(5), kOrigin, kSide);
  const HRMoveReport report = swipe(puzzle, centreOf(puzzle, {1, 4}), 40, -3);
  EXPECT_EQ(report.slide, HRSlide::kRight);
  EXPECT_EQ(report.distance, 3);
  EXPECT_EQ(puzzle.grid().emptyCell(), (HRCell{1, 0}));
}

TEST(HRPuzzle, TouchOffTheBoardIsNotTaken) {
  HRPuzzle puzzle(HRGrid(3), kOrigin, kSide);
  EXPECT_FALSE(puzzle.touchBegan({20, 300}));
  // The board's top edge is at 220 + 490 = 710, so this point is one unit above it.
  EXPECT_FALSE(puzzle.touchBegan({100, kOrigin.y + kSide + 1}));
  EXPECT_FALSE(puzzle.touchEnded({10, 300}).handled);
  EXPECT_TRUE(puzzle.touchBegan({kOrigin.x, kOrigin.y}));
  EXPECT_TRUE(puzzle.touchEnded({kOrigin.x, kOrigin.y}).handled);
  // The first end used up the begin, so a second one has nothing to finish.
  EXPECT_FALSE(puzzle.touchEnded({kOrigin.x, kOrigin.y}).handled) << "an end without a begin";
}

TEST(HRPuzzle, SolvingStopsTheClockAndReportsTheSolveOnce) {
  HRGrid grid(3);
  grid.rightRowAdd(1);
  HRPuzzle puzzle(grid, kOrigin, kSide);
  EXPECT_TRUE(puzzle.updataTime());
  const Vec2 tile8 = centreOf(puzzle, {2, 0});
  const HRMoveReport home = swipe(puzzle, tile8, -50, 0);
  EXPECT_STREQ(home.sound, "music/true.mp3");
  EXPECT_TRUE(home.solved);
  EXPECT_TRUE(puzzle.isSolved());
  EXPECT_FALSE(puzzle.updataTime());
  EXPECT_EQ(puzzle.seconds(), 1);
  // Touches still move tiles until the win dialog; solving again is no second solve.
  EXPECT_EQ(swipe(puzzle, centreOf(puzzle, {0, 0}), 50, 0).result, kSlideMoved);
  // The right swipe from column 0 moved 8 and 7 and left the empty cell at {0, 0}. This swipe from
  // column 2 therefore has distance 2 and brings both home again.
  EXPECT_FALSE(swipe(puzzle, tile8, -50, 0).solved);
  EXPECT_TRUE(puzzle.grid().hadOver());
}

TEST(HRPuzzle, ClockWidensAtOneHundredSeconds) {
  HRGrid grid(3);
  grid.rightRowAdd(1);
  HRPuzzle puzzle(grid, kOrigin, kSide);
  for (int i = 0; i < 99; ++i) puzzle.updataTime();
  EXPECT_FALSE(puzzle.clockIsWide());
  puzzle.updataTime();
  EXPECT_EQ(puzzle.seconds(), 100);
  EXPECT_TRUE(puzzle.clockIsWide());
}

}  // namespace
}  // namespace gh

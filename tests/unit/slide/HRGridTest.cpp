/*
 * Checks the sliding grid's moves, its solved test and its solvability test on small hand-written
 * arrangements. A cell is {column, row} with row 0 at the bottom, and the number 0 marks the empty
 * cell. The slide methods are named after the way the tiles go, so the empty cell travels the
 * opposite way: leftRowAdd sends it right and downColAdd sends it up. A slide changes the grid in
 * place, returns one result and leaves its steps in lastMoves().
 */
#include <gtest/gtest.h>

#include <string>

#include "SlideGrids.h"
#include "games/slide/HRGrid.h"

namespace gh {
namespace {

// Fills a grid from numbers listed column by column, each column from the bottom up.
HRGrid gridOf(int n, std::initializer_list<int> numbers) {
  HRGrid grid(n);
  int k = 0;
  for (int number : numbers) {
    // With n = 3 the fifth number has k = 4 and goes to {1, 1}, the centre; the seventh has k = 6
    // and goes to {2, 0}, the bottom right corner.
    grid.setNumber({k / n, k % n}, number);
    ++k;
  }
  return grid;
}

// Rows are taken from the highest index down because row 0 is the bottom one. A space follows each
// number, the last included, so expected strings end in a space.
std::string readingOrder(const HRGrid& grid) {
  std::string text;
  for (int row = grid.size() - 1; row >= 0; --row) {
    for (int column = 0; column < grid.size(); ++column)
      text += std::to_string(grid.number({column, row})) + " ";
  }
  return text;
}

TEST(HRGrid, HomeArrangementReadsInOrderWithTheEmptyCellBottomRight) {
  EXPECT_EQ(readingOrder(HRGrid(3)), "1 2 3 4 5 6 7 8 0 ");
  EXPECT_EQ(readingOrder(HRGrid(4)), "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 0 ");
  for (int n = HRGrid::kMinSize; n <= HRGrid::kMaxSize; ++n) {
    const HRGrid grid(n);
    EXPECT_TRUE(grid.hadOver()) << n;
    EXPECT_EQ(grid.emptyCell(), (HRCell{n - 1, 0})) << n;
    EXPECT_EQ(grid.homeNumber({0, n - 1}), 1) << n;
  }
}

TEST(HRGrid, SolvedLevelLineOfThreeByThreeIsTheHomeArrangement) {
  // The columns 7 4 1, 8 5 2 and 0 6 3 stand side by side, so the top row reads 1 2 3. The second
  // list has the 6 one cell lower and the gap above it.
  EXPECT_TRUE(gridOf(3, {7, 4, 1, 8, 5, 2, 0, 6, 3}).hadOver());
  EXPECT_FALSE(gridOf(3, {7, 4, 1, 8, 5, 2, 6, 0, 3}).hadOver());
}

// On a 3 x 3 grid a slide never changes whether the count of larger-before-smaller pairs, read row
// by row without the gap, is even. Home has 0. One slide gives 1 2 3 4 5 0 7 8 6 with 2 pairs,
// still even; swapping 2 and 3 gives 1 pair, which no slides can undo.
TEST(HRGrid, OnlyArrangementsOfTheHomeParityCanBeSolved) {
  struct Case {
    const char* name;
    HRGrid grid;
    bool solvable;
  } cases[] = {
      {"home", gridOf(3, {7, 4, 1, 8, 5, 2, 0, 6, 3}), true},
      {"one slide", gridOf(3, {7, 4, 1, 8, 5, 2, 6, 0, 3}), true},
      {"two tiles swapped", gridOf(3, {7, 4, 1, 8, 5, 3, 0, 6, 2}), false},
      {"two swaps", gridOf(3, {4, 7, 1, 8, 5, 3, 0, 6, 2}), true},
      {"a swap and a slide", gridOf(3, {7, 4, 1, 8, 5, 3, 6, 0, 2}), false},
      {"4 x 4, 14 and 15 swapped", gridOf(4, {13, 9, 5, 1, 15, 10, 6, 2, 14, 11, 7, 3, 0, 12, 8, 4}), false},
      {"a number twice", gridOf(3, {7, 4, 1, 8, 5, 2, 0, 6, 7}), false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.grid.isSolvable(), c.solvable) << c.name;
}

TEST(HRGrid, CellsOutsideTheGridReadAsMinusOneAndIgnoreWrites) {
  HRGrid grid(3);
  grid.setNumber({3, 0}, 5);
  grid.setNumber({-1, 2}, 5);
  EXPECT_EQ(grid.number({3, 0}), -1);
  EXPECT_EQ(grid.number({0, -1}), -1);
  // The grid still being solved shows that neither write landed in some other cell.
  EXPECT_TRUE(grid.hadOver());
}

TEST(HRGrid, LeftSlideMovesTheTilesRightOfTheEmptyCellUpToTheDistance) {
  HRGrid grid = bottomRowGapAtColumnOne();
  EXPECT_EQ(grid.leftRowAdd(2), kSlideHome);  // 15 is the last tile moved and came home
  EXPECT_EQ(grid.emptyCell(), (HRCell{3, 0}));
  EXPECT_EQ(grid.number({1, 0}), 14);
  EXPECT_EQ(grid.number({2, 0}), 15);
  // Moves are listed in the order made, starting with the tile next to the gap, each as number,
  // from, to.
  const std::vector<HRTileMove> expected = {{14, {2, 0}, {1, 0}}, {15, {3, 0}, {2, 0}}};
  EXPECT_EQ(grid.lastMoves(), expected);
}

TEST(HRGrid, SlidesStopAtTheEdgeAndReportTheLastTileMoved) {
  struct Case {
    const char* name;
    HRSlideResult (HRGrid::*slide)(int);
    int distance;
    HRSlideResult result;
    HRCell emptyAfter;
  };
  // Home 3 x 3 grid: the empty cell is at the bottom right.
  const Case cases[] = {
      {"left at the right edge", &HRGrid::leftRowAdd, 2, kSlideNone, {2, 0}},
      {"up at the bottom edge", &HRGrid::upColAdd, 1, kSlideNone, {2, 0}},
      {"distance 0", &HRGrid::rightRowAdd, 0, kSlideNone, {2, 0}},
      {"right by one", &HRGrid::rightRowAdd, 1, kSlideMoved, {1, 0}},
      {"right beyond the edge", &HRGrid::rightRowAdd, 9, kSlideMoved, {0, 0}},
      {"down by two", &HRGrid::downColAdd, 2, kSlideMoved, {2, 2}},
  };
  for (const Case& c : cases) {
    // A slide alters the grid, so each case starts from a new home arrangement. A distance of 9
    // moves just the two tiles there are, 8 and then 7, and the gap ends at {0, 0}.
    HRGrid grid(3);
    EXPECT_EQ((grid.*c.slide)(c.distance), c.result) << c.name;
    EXPECT_EQ(grid.emptyCell(), c.emptyAfter) << c.name;
    EXPECT_EQ(grid.lastMoves().empty(), c.result == kSlideNone) << c.name;
  }
}

TEST(HRGrid, TileEightComingHomeGivesResultThree) {
  HRGrid grid(3);
  ASSERT_EQ(grid.rightRowAdd(1), kSlideMoved);  // 8 leaves home
  EXPECT_EQ(grid.leftRowAdd(1), kSlideHome);    // and comes back
  EXPECT_TRUE(grid.hadOver());
}

// A slide of several tiles returns a single result, so a tile that reaches home earlier in the
// same slide goes unreported.
TEST(HRGrid, TheLastTileMovedDecidesTheResult) {
  // Bottom row: empty, 7, 5; the 8 stands where 5 belongs.
  HRGrid grid = gridOf(3, {0, 4, 1, 7, 8, 2, 5, 6, 3});
  EXPECT_EQ(grid.leftRowAdd(2), kSlideMoved);  // 7 comes home first, then 5 lands on 8's cell
  EXPECT_EQ(grid.number({0, 0}), 7);
  EXPECT_EQ(grid.number({1, 0}), 5);
}

}  // namespace
}  // namespace gh

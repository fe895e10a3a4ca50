/*
 * Plays small drawn boards and random ones through StarBoard and checks both the reports it
 * returns and the board it leaves behind. Boards are filled from a picture, changed by a tap,
 * bomb, recolour or plain removal, then compared as a drawing and passed through one shared shape
 * check. In the pictures the last string is row 0, while all coordinates are column first and row
 * counted from the bottom. Searching for a group marks its stars, so tests that search repeatedly
 * clear the marks in between.
 */
#include <gtest/gtest.h>

#include "BoardPicture.h"
#include "games/stars/StarBoard.h"
#include "platform/Log.h"

namespace {
using gh::StarBoard;
using gh::StarRule;

// Fixture that builds a board from a picture under either rule. The generator has a fixed seed, so
// the random tests play the same games on every run.
class StarBoardTest : public ::testing::Test {
 protected:
  StarBoard make(StarRule rule, std::initializer_list<std::string> rows) {
    StarBoard board(rule, random);
    // A refused picture is recorded as a failure here, but the board is still returned and the
    // test goes on.
    EXPECT_TRUE(board.fillFromLayout(picture(rows)));
    return board;
  }

  gh::Random random{7};
};

// Gap-free columns packed to the left, every star's fields matching its cell, no marks left.
::testing::AssertionResult holdsInvariants(const StarBoard& board) {
  // Set at the first column with an empty bottom cell and never reset, so any later column that
  // has a star at the bottom is reported as a gap.
  bool columnEnded = false;
  for (int column = 0; column < StarBoard::kColumns; ++column) {
    const bool empty = board.starAt(column, 0) == nullptr;
    if (!empty && columnEnded) return ::testing::AssertionFailure() << "gap before column " << column;
    columnEnded = columnEnded || empty;
    // The same idea going up a column: after the first empty cell no star may follow. This also
    // catches a column whose bottom cell is empty but which has stars higher up.
    bool rowEnded = false;
    for (int row = 0; row < StarBoard::kRows; ++row) {
      const gh::Star* star = board.starAt(column, row);
      if (!star) {
        rowEnded = true;
        continue;
      }
      if (rowEnded) return ::testing::AssertionFailure() << "gap under " << column << "," << row;
      // A star stores its own column and row, which must be updated whenever it falls or moves
      // sideways. A leftover selected mark would be counted as part of a later removal.
      if (star->column != column || star->row != row || star->selected)
        return ::testing::AssertionFailure() << "stale star at " << column << "," << row;
    }
  }
  return ::testing::AssertionSuccess();
}

TEST_F(StarBoardTest, TooSmallGroupChangesNothing) {
  struct Case {
    StarRule rule;
    std::initializer_list<std::string> rows;
  };
  // Each group is one star short of its rule's minimum: a single star under Endless, which needs
  // 2, and a pair under Level, which needs 3.
  for (const Case& c : {Case{StarRule::Endless, {"1", "01"}}, Case{StarRule::Level, {"0", "01"}}}) {
    StarBoard board = make(c.rule, c.rows);
    const std::string before = drawing(board);
    const gh::StarTapReport report = board.tap(0, 0);
    EXPECT_FALSE(report.removed);
    // The size found is reported even though nothing was removed.
    EXPECT_EQ(report.groupSize, c.rule == StarRule::Endless ? 1 : 2);
    EXPECT_EQ(drawing(board), before);
    EXPECT_TRUE(holdsInvariants(board));
  }
}

TEST_F(StarBoardTest, DiagonalContactMakesTwoGroups) {
  // The stars at (0,1) and (1,2) have the same colour but touch only at a corner, so each search
  // must stop at its own pair.
  StarBoard board = make(StarRule::Endless, {".00", "0..", "0.."});
  EXPECT_EQ(board.findAllSame(0, 0), 2);
  // Drops the marks of the first search, so that the second count starts from a board with nothing
  // selected.
  board.initAllStarSelected();
  EXPECT_EQ(board.findAllSame(2, 2), 2);
}

TEST_F(StarBoardTest, GroupOfThreeLabelsCountDownInRemovalOrder) {
  StarBoard board = make(StarRule::Level, {"1", "02", "001"});
  // The tap is on the group's last star in removal order, which shows that the order goes by
  // column and then row, not outward from the tapped cell.
  const gh::StarTapReport report = board.tap(1, 0);
  ASSERT_TRUE(report.removed);
  // Three stars score 5 * 3 * 3 = 45, and the labels 25 + 15 + 5 add up to the same sum.
  EXPECT_EQ(report.points, 45);
  ASSERT_EQ(report.removal.removed.size(), 3u);
  const int expected[3][3] = {{0, 0, 25}, {0, 1, 15}, {1, 0, 5}};  // column, row, label
  for (int i = 0; i < 3; ++i) {
    const gh::StarRemoved& removed = report.removal.removed[i];
    EXPECT_EQ(removed.star.column, expected[i][0]);
    EXPECT_EQ(removed.star.row, expected[i][1]);
    EXPECT_EQ(removed.pointsLabel, expected[i][2]);
    EXPECT_EQ(removed.burstParticles, 9);
  }
  EXPECT_EQ(drawing(board), "121\n");
  EXPECT_TRUE(holdsInvariants(board));
}

TEST_F(StarBoardTest, RemovedColumnClosesUpKeepingOrder) {
  // Column 1 holds nothing but the tapped colour, so the tap empties it completely and the two
  // columns to its right must close up.
  StarBoard board = make(StarRule::Endless, {".0.4", "1023", "2034"});
  const gh::StarTapReport report = board.tap(1, 0);
  ASSERT_TRUE(report.removed);
  EXPECT_EQ(drawing(board), "..4\n123\n234\n");
  // No star lay above a removed one, so the report has sideways moves alone: two stars from column
  // 2 and three from column 3.
  EXPECT_TRUE(report.removal.fall.falls.empty());
  ASSERT_EQ(report.removal.fall.columnMoves.size(), 5u);
  const gh::StarMove first = report.removal.fall.columnMoves.front();
  EXPECT_EQ(first.fromColumn, 2);
  EXPECT_EQ(first.fromRow, 0);
  EXPECT_EQ(first.toColumn, 1);
  EXPECT_EQ(first.toRow, 0);
  EXPECT_TRUE(holdsInvariants(board));
}

TEST_F(StarBoardTest, StarsAboveAGapFall) {
  // The pair lies in row 1 on top of the 1, with 4 and 3 above it in column 0. The second 0 hangs
  // over an empty cell, which filling from a picture allows.
  StarBoard board = make(StarRule::Endless, {"3", "4", "00", "1"});
  const gh::StarTapReport report = board.tap(0, 1);
  ASSERT_TRUE(report.removed);
  EXPECT_EQ(drawing(board), "3\n4\n1\n");
  ASSERT_EQ(report.removal.fall.falls.size(), 2u);
  // Falls are listed from the bottom up: the 4 drops from row 2 to row 1, then the 3 drops into
  // row 2, which the 4 has just left.
  EXPECT_EQ(report.removal.fall.falls[0].fromRow, 2);
  EXPECT_EQ(report.removal.fall.falls[0].toRow, 1);
  EXPECT_EQ(report.removal.fall.falls[1].fromRow, 3);
  EXPECT_EQ(report.removal.fall.falls[1].toRow, 2);
  EXPECT_TRUE(holdsInvariants(board));
}

TEST_F(StarBoardTest, EndOfLevelFollowsEachRule) {
  struct Case {
    std::initializer_list<std::string> rows;
    bool endlessOver;
    bool levelOver;
  };
  // A board is over when no group reaches the rule's minimum, so a largest group of 2 ends a Level
  // game but not an Endless one. An empty board is over under both.
  const Case cases[] = {
      {{"0101010101", "1010101010"}, true, true},  // every star isolated from its colour
      {{"0012", "3412"}, false, true},             // largest group is 2
      {{"0", "0", "0"}, false, false},
      {{}, true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(make(StarRule::Endless, c.rows).isFinish(), c.endlessOver);
    EXPECT_EQ(make(StarRule::Level, c.rows).isFinish(), c.levelOver);
  }
}

TEST_F(StarBoardTest, BombTakesNeighboursThenTheStar) {
  StarBoard board = make(StarRule::Endless, {"012", "340", "123"});
  // In the corner just three of the eight neighbours are on the board. They go whatever their
  // colour, and the bombed star itself comes last.
  const gh::StarRemovalReport corner = board.runBoom(0, 0);
  ASSERT_EQ(corner.removed.size(), 4u);
  const int order[4][2] = {{0, 1}, {1, 0}, {1, 1}, {0, 0}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(corner.removed[i].star.column, order[i][0]);
    EXPECT_EQ(corner.removed[i].star.row, order[i][1]);
    // The neighbours burst with 9 particles each and the bombed star with none. No star taken by a
    // bomb carries a points label.
    EXPECT_EQ(corner.removed[i].burstParticles, i < 3 ? 9 : 0);
    EXPECT_EQ(corner.removed[i].pointsLabel, 0);
  }
  EXPECT_EQ(drawing(board), "..2\n..0\n013\n");
  EXPECT_TRUE(holdsInvariants(board));

  // An empty cell on the board and a cell outside it both give an empty report, and the five
  // remaining stars stay.
  EXPECT_TRUE(board.runBoom(5, 5).removed.empty());
  EXPECT_TRUE(board.runBoom(-1, 0).removed.empty());
  EXPECT_EQ(board.totalStarNum(), 5);
}

TEST_F(StarBoardTest, RandomFillUsesRedFromLevelFour) {
  // Level 3 is the last without colour 3 and level 4 the first with it, so the two sides of the
  // boundary are both tested.
  for (int level : {1, 3, 4}) {
    StarBoard board(StarRule::Endless, random);
    ASSERT_TRUE(board.createStar(level));
    EXPECT_EQ(board.totalStarNum(), 100);
    int counts[5] = {};
    // Colours index the counts directly, which works because the board is full: an empty cell
    // would give -1.
    for (int column = 0; column < 10; ++column)
      for (int row = 0; row < 10; ++row) ++counts[board.colorAt(column, row)];
    EXPECT_EQ(counts[3] > 0, level >= 4) << "level " << level;
    for (int color : {0, 1, 2, 4}) EXPECT_GT(counts[color], 0);
    EXPECT_TRUE(holdsInvariants(board));
  }
  StarBoard board(StarRule::Endless, random);
  // Levels count from 1, so 0 is refused.
  EXPECT_FALSE(board.createStar(0));
}

TEST_F(StarBoardTest, BadLayoutIsRefusedAndKeepsTheBoard) {
  StarBoard board = make(StarRule::Level, {"012"});
  gh::LogRecorder::start();
  gh::StarLayout bad = picture({"0"});
  // Just the first cell is bad, the rest of the layout being valid. The value 5 lies between the
  // last colour, 4, and the mark for an empty cell, 6; the others fall outside on either side.
  for (int value : {5, -1, 7}) {
    bad[0] = value;
    EXPECT_FALSE(board.fillFromLayout(bad));
  }
  // Every value here is a valid colour, so the refusal can come only from the length, one short of
  // the 100 cells.
  const std::vector<int> shortLayout(99, 0);
  EXPECT_FALSE(board.fillFromLayout(shortLayout));
  EXPECT_TRUE(gh::LogRecorder::contains("fillFromLayout refused value 5"));
  EXPECT_TRUE(gh::LogRecorder::contains("refused a layout of 99 values"));
  gh::LogRecorder::stop();
  // Checked after all four refusals: a fill that wrote cells before finding the bad value would
  // show up here.
  EXPECT_EQ(drawing(board), "012\n");
}

TEST_F(StarBoardTest, CellsOutsideTheBoardAreRefused) {
  StarBoard board = make(StarRule::Endless, {"00"});
  // The last pair, (5,5), is on the board but empty, and must be answered just like a cell outside
  // it.
  for (auto [column, row] : {std::pair{-1, 0}, {10, 0}, {0, -1}, {0, 10}, {5, 5}}) {
    EXPECT_EQ(board.findAllSame(column, row), -1);
    EXPECT_EQ(board.starAt(column, row), nullptr);
    EXPECT_EQ(board.colorAt(column, row), -1);
    EXPECT_FALSE(board.setStarColor(column, row, 1));
    EXPECT_FALSE(board.tap(column, row).removed);
  }
  // Here the cell is good and the colour is not, since colours run from 0 to 4.
  EXPECT_FALSE(board.setStarColor(0, 0, 5));
  EXPECT_EQ(drawing(board), "00\n");
}

TEST_F(StarBoardTest, HitTestUsesTheDrawnPosition) {
  StarBoard board = make(StarRule::Endless, {"01", "23"});
  // Squares are 54 wide and row 0 starts at y 105, so (55, 158) is one unit inside the left and
  // top edges of the star at column 1, row 0.
  const gh::Star* hit = board.pointToStar({54 + 1, 105 + 53});
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->color, 3);
  // One unit below the bottom row, so no star is hit.
  EXPECT_EQ(board.pointToStar({0, 104}), nullptr);

  // A star still sliding in from the right is hit where it is drawn.
  const auto drawnAt = [](const gh::Star& star) {
    gh::Vec2 at = StarBoard::positionOfItem(star.column, star.row);
    // Draws the star of column 0 at x 300 to 354 while its stored cell stays the same.
    if (star.color == 2) at.x += 300;
    return at;
  };
  const gh::Star* sliding = board.pointToStar({310, 110}, drawnAt);
  ASSERT_NE(sliding, nullptr);
  EXPECT_EQ(sliding->color, 2);
  // The place where the sliding star will come to rest does not hit it yet.
  EXPECT_EQ(board.pointToStar({10, 110}, drawnAt), nullptr);
}

// A square holds its edges; where two squares meet, the star visited first (column, then row) wins.
TEST_F(StarBoardTest, HitTestSquaresIncludeTheirEdges) {
  // Columns meet at x 54 and end at 108; rows start at y 105, meet at 159 and end at 213. The
  // points below lie on those lines or half a unit past them.
  StarBoard board = make(StarRule::Endless, {"01", "23"});
  struct Case {
    gh::Vec2 point;
    int color;  // -1: no star
  };
  const Case cases[] = {
      {{54, 120}, 2},       // edge between columns 0 and 1
      {{20, 159}, 2},       // edge between rows 0 and 1
      {{54, 159}, 2},       // the corner of four squares
      {{108, 120}, 3},      // right edge of column 1
      {{108, 213}, 1},      // top-right corner of the board's stars
      {{0, 105}, 2},        // bottom-left corner
      {{108.5f, 120}, -1},  // just right of the last column
      {{20, 213.5f}, -1},   // just above the top row
  };
  for (const Case& c : cases) {
    const gh::Star* hit = board.pointToStar(c.point);
    EXPECT_EQ(hit ? hit->color : -1, c.color) << c.point.x << "," << c.point.y;
  }
}

// Removal always ends with the fall and close-up, so a layout's empty column closes up too.
TEST_F(StarBoardTest, RemovalWithNothingSelectedStillClosesUp) {
  StarBoard board = make(StarRule::Level, {".1", ".0"});
  // With no star marked nothing is removed, but both stars of column 1 still move into the empty
  // column 0.
  const gh::StarRemovalReport report = board.delSameStar();
  EXPECT_TRUE(report.removed.empty());
  EXPECT_EQ(report.fall.columnMoves.size(), 2u);
  EXPECT_EQ(drawing(board), "1\n0\n");
  EXPECT_TRUE(holdsInvariants(board));
}

TEST_F(StarBoardTest, RecoloursKeepEveryCell) {
  StarBoard board = make(StarRule::Endless, {"0", "012", "0123"});
  EXPECT_TRUE(board.setStarColor(3, 0, 4));
  EXPECT_EQ(board.colorAt(3, 0), 4);
  // The report has one entry for each of the 1 + 3 + 4 = 8 stars, and each entry must name the
  // colour the board now shows in that cell.
  const std::vector<gh::StarRecolor> changes = board.runStick().recolored;
  ASSERT_EQ(changes.size(), 8u);
  for (const gh::StarRecolor& change : changes)
    EXPECT_EQ(board.colorAt(change.column, change.row), change.color);
  EXPECT_EQ(board.totalStarNum(), 8);
  EXPECT_TRUE(holdsInvariants(board));
}

// Random play on random boards: every tap removes exactly its group, labels add up to the group's
// score, the board keeps its shape, and the end test agrees with a search from every star.
TEST_F(StarBoardTest, RandomPlayKeepsTheRules) {
  for (StarRule rule : {StarRule::Endless, StarRule::Level}) {
    for (int game = 0; game < 40; ++game) {
      StarBoard board(rule, random);
      // Levels run from 1 to 6, so the games cover boards both with and without colour 3.
      board.createStar(1 + game % 6);
      for (int tap = 0; tap < 60; ++tap) {
        const int starsBefore = board.totalStarNum();
        const gh::StarTapReport report = board.tap(random.uniformInt(0, 9), random.uniformInt(0, 9));
        // Also checked after a refused tap, since the search for a group that proves too small
        // must not leave its marks behind.
        ASSERT_TRUE(holdsInvariants(board));
        if (!report.removed) {
          ASSERT_EQ(board.totalStarNum(), starsBefore);
          continue;
        }
        int labels = 0;
        for (const gh::StarRemoved& removed : report.removal.removed) labels += removed.pointsLabel;
        ASSERT_EQ(labels, report.points);
        ASSERT_EQ(static_cast<int>(report.removal.removed.size()), report.groupSize);
        ASSERT_EQ(board.totalStarNum(), starsBefore - report.groupSize);
        // Stays 0 on a board with no stars, because searching an empty cell gives -1. That counts
        // as finished under both rules.
        int largest = 0;
        for (int column = 0; column < 10; ++column)
          for (int row = 0; row < 10; ++row) {
            // Without this, stars marked by the search from the previous cell would distort the
            // next count.
            board.initAllStarSelected();
            largest = std::max(largest, board.findAllSame(column, row));
          }
        // Clears the marks of the last search, so the next tap starts from a clean board.
        board.initAllStarSelected();
        ASSERT_EQ(report.finished, largest < board.minimumGroup());
      }
    }
  }
}

}  // namespace

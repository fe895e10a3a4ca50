/*
 * Checks the rows content as data and then in play. The fixture loads the shape and pattern tables
 * from the asset folder and keeps its own copies; a pattern's role ids index the shape table
 * directly. The data tests check widths, columns and gaps, and the last test gives the same tables
 * to seeded boards and slides blocks about.
 */
#include <gtest/gtest.h>

#include <map>

#include "RowsFixture.h"
#include "platform/FileUtils.h"

namespace gh {

namespace {
using namespace rows_test;

enum class Group { Zero, Easy, Normal, Hard };

// Positions 1 to 29 are Easy; Hard has three ranges, 70 to 78, 114 to 132 and 176 upwards; the
// rest are Normal. So 69 is Normal, 70 Hard and 79 Normal again. Moving a bound here changes the
// counts expected at the end of the pattern test.
Group groupOf(int position) {
  if (position == 0) return Group::Zero;
  if (position <= 29) return Group::Easy;
  if ((position >= 70 && position <= 78) || (position >= 114 && position <= 132) || position >= 176)
    return Group::Hard;
  return Group::Normal;
}

class turkeyContent : public ::testing::Test {
 protected:
  void SetUp() override {
    FileUtils::instance().setAssetRoot(GAMEHALL_SOURCE_DIR "/assets");
    // A fatal failure in SetUp keeps the test body from running, so no test works on tables that
    // failed to load.
    ASSERT_TRUE(turkeyRole::initStatic());
    ASSERT_TRUE(turkeyLevel::initStatic());
    roles = turkeyRole::s_roleVec;
    levels = turkeyLevel::s_levelVec;
  }
  std::vector<std::shared_ptr<turkeyRole>> roles;
  std::vector<turkeyLevel> levels;
};

TEST_F(turkeyContent, ShapesAreOneToFourCellsWide) {
  ASSERT_EQ(roles.size(), 4u);
  for (size_t n = 0; n < roles.size(); ++n) {
    EXPECT_EQ(roles[n]->type(), static_cast<int>(n) + 1);
    EXPECT_EQ(roles[n]->width(), roles[n]->type());
    EXPECT_EQ(roles[n]->height(), 1);
    EXPECT_FALSE(roles[n]->imageName().empty());
  }
}

TEST_F(turkeyContent, PatternZeroIsEightOneCellBlocks) {
  ASSERT_FALSE(levels.empty());
  const turkeyLevel& zero = levels[0];
  ASSERT_EQ(zero.entryCount(), 8u);
  for (int n = 0; n < 8; ++n) {
    EXPECT_EQ(roles[zero.roleIds()[n]]->width(), 1);
    EXPECT_EQ(zero.cols()[n], n);
    EXPECT_EQ(zero.rows()[n], 0);
  }
}

TEST_F(turkeyContent, EveryPatternIsARowOfValidBlocksThatLeavesAGap) {
  ASSERT_GE(levels.size(), turkeyBoard::kPatternsNeeded);
  EXPECT_TRUE(turkeyBoard::contentReady(levels, roles));
  std::map<Group, int> count;
  for (size_t position = 1; position < levels.size(); ++position) {
    const turkeyLevel& pattern = levels[position];
    SCOPED_TRACE("pattern " + std::to_string(position));
    ASSERT_EQ(pattern.rows().size(), pattern.roleIds().size());
    ASSERT_EQ(pattern.cols().size(), pattern.roleIds().size());
    EXPECT_GE(pattern.entryCount(), 2u) << "a lone block would leave the maps empty";
    // One flag per column, fresh for each pattern, so an overlap is caught even when the total
    // width looks right.
    std::array<bool, turkeyBoard::kCols> covered{};
    int cells = 0;
    int widest = 0;
    for (size_t n = 0; n < pattern.entryCount(); ++n) {
      const int shape = pattern.roleIds()[n];
      ASSERT_TRUE(shape >= 0 && static_cast<size_t>(shape) < roles.size()) << shape;
      const int width = roles[shape]->width();
      EXPECT_EQ(pattern.rows()[n], 0);
      const int col = pattern.cols()[n];
      // Stops the test before covered is indexed out of range: with eight columns a block of width
      // 3 may start at column 5 but not at 6.
      ASSERT_TRUE(col >= 0 && col + width <= turkeyBoard::kCols) << "block " << n << " at column " << col;
      for (int c = col; c < col + width; ++c) {
        EXPECT_FALSE(covered[c]) << "overlap at column " << c;
        covered[c] = true;
      }
      cells += width;
      widest = std::max(widest, width);
    }
    EXPECT_LT(cells, turkeyBoard::kCols) << "the pattern fills its row";
    const Group group = groupOf(static_cast<int>(position));
    ++count[group];
    if (group == Group::Easy) {
      EXPECT_LE(widest, 2);
    }
    if (group == Group::Hard) {
      EXPECT_GE(widest, 3);
    }
  }
  EXPECT_EQ(count[Group::Easy], 29);
  // The third range adds 5 only if the last position is 180, so this also pins the length of the
  // table.
  EXPECT_EQ(count[Group::Hard], 9 + 19 + 5);
  EXPECT_GE(count[Group::Normal], 40 + 35 + 43);
}

// Plays slides chosen from the board's own blocks and checks what must hold between settles.
TEST_F(turkeyContent, PlayKeepsBlocksOnTheGridApartAndResting) {
  for (int game = 0; game < 12; ++game) {
    Random random(game);
    Clock clock;
    clock.setMillis(1481241600000 + game * 7919000LL);
    turkeyBoard board(random, clock, 1 + game % 7, levels, roles);
    ASSERT_TRUE(board.initMap());
    runSettle(board);
    // A second generator picks the moves, so they take no draws from the board's own sequence.
    // Both seeds come from the game number, so a failing game can be replayed.
    Random moves(1000 + game);
    for (int turn = 0; turn < 60 && !board.gameOver(); ++turn) {
      SCOPED_TRACE("game " + std::to_string(game) + " turn " + std::to_string(turn));
      std::array<std::array<int, turkeyBoard::kCols>, turkeyBoard::kRows> owner{};
      for (const turkeyBlock& block : board.blocks()) {
        ASSERT_TRUE(block.row >= 0 && block.row < turkeyBoard::kRows);
        ASSERT_TRUE(block.col >= 0 && block.col + block.width <= turkeyBoard::kCols);
        for (int c = block.col; c < block.col + block.width; ++c) {
          ASSERT_EQ(owner[block.row][c], 0) << "overlap at " << block.row << "," << c;
          owner[block.row][c] = block.id;
        }
      }
      if (board.blocks().size() >= 2) {
        EXPECT_FALSE(board.is_moveRole()) << "a block hangs after the settle";
      }
      const turkeyBlock block = board.blocks()[moves.next() % board.blocks().size()];
      const int toCol = static_cast<int>(moves.next() % turkeyBoard::kCols);
      // A skipped turn still counts towards the 60 and leaves the clock as it was.
      if (toCol == block.col) continue;
      drag(board, block.row, block.col, toCol);
      runSettle(board);
      clock.advanceMillis(1000 + static_cast<int64_t>(moves.next() % 3000));
    }
  }
}

}  // namespace

}  // namespace gh

/*
 * Checks the shipped star layouts as data and as playable boards. The fixture loads them from the
 * asset directory, and the tests then compare the first two with drawings, count cells and colours
 * over the whole set, and replay the solver's stored taps on a board under the level rule. A
 * stored verdict is tied to its layout by a fingerprint, so editing a layout means running the
 * solver again.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "games/stars/StarBoard.h"
#include "games/stars/StarLayouts.h"
#include "games/stars/solver/StarVerdicts.h"
#include "platform/FileUtils.h"

namespace {

// A layout written as ten rows, top row first, separated by '/', '.' for an empty cell.
gh::StarLayout fromDrawing(const std::string& drawing) {
  gh::StarLayout layout{};
  std::istringstream rows(drawing);
  std::string row;
  for (int i = 0; std::getline(rows, row, '/'); ++i) {
    std::istringstream cells(row);
    std::string cell;
    for (int column = 0; cells >> cell; ++column)
      layout[column * 10 + (9 - i)] = cell == "." ? gh::StarBoard::kLayoutEmpty : std::stoi(cell);
  }
  return layout;
}

const char* const kLevel1 =
    "1 2 1 2 1 2 1 3 1 3 / 1 2 1 2 1 2 1 3 1 1 / 1 2 1 2 1 2 1 3 3 3 / 1 2 1 2 1 2 1 1 1 1 / "
    "1 2 1 2 1 3 2 2 2 2 / 1 2 1 2 1 1 1 1 1 1 / 1 2 1 3 2 2 2 2 2 2 / 1 2 1 1 1 1 1 1 1 1 / "
    "1 3 2 2 2 2 2 2 2 2 / 1 1 1 1 1 1 1 1 1 1";
const char* const kLevel2 =
    ". . 0 0 0 0 0 0 . . / . . 0 0 0 0 0 0 . . / . 0 0 0 0 0 0 0 0 . / . 2 4 4 4 4 4 2 2 . / "
    ". 2 4 0 4 4 0 2 2 . / . 2 4 4 4 4 4 2 2 . / . 2 4 4 0 4 4 2 2 . / . 2 4 4 3 3 4 2 2 . / "
    ". 2 2 2 3 3 2 2 2 . / . 2 2 2 3 3 2 2 2 .";

class StarContent : public ::testing::Test {
 protected:
  void SetUp() override {
    gh::FileUtils::instance().setAssetRoot(GAMEHALL_ASSET_DIR);
    // A fatal failure here makes GoogleTest skip the test body, so the tests can dereference
    // layouts without checking the load again.
    ASSERT_TRUE(layouts.load()) << layouts.error();
  }
  gh::StarLayouts layouts;
};

TEST_F(StarContent, SeventyFiveLayoutsWithTheFixedFirstTwo) {
  ASSERT_EQ(layouts.count(), gh::StarLayouts::kLevelCount);
  EXPECT_EQ(*layouts.layout(1), fromDrawing(kLevel1));
  EXPECT_EQ(*layouts.layout(2), fromDrawing(kLevel2));
}

TEST_F(StarContent, EmptyCellsAndColoursAcrossAllLayouts) {
  int empty = 0;
  int colors[5] = {};
  for (int level = 1; level <= layouts.count(); ++level) {
    const gh::StarLayout& layout = *layouts.layout(level);
    gh::Random random;
    EXPECT_TRUE(gh::StarBoard(gh::StarRule::Level, random).fillFromLayout(layout)) << level;
    for (int column = 0; column < 10; ++column) {
      // The column is walked from the bottom up, and this turns true at the first empty cell, so a
      // star found later in the same column has a gap under it.
      bool above = false;  // a star over an empty cell would float in the picture
      for (int row = 0; row < 10; ++row) {
        const int value = layout[column * 10 + row];
        if (value == gh::StarBoard::kLayoutEmpty) {
          ++empty;
          above = true;
        } else {
          EXPECT_FALSE(above) << "level " << level << " column " << column << " row " << row;
          ++colors[value];
        }
      }
    }
  }
  EXPECT_EQ(empty, 2122);
  // 75 layouts of 100 cells give 7500. The mean is 5378 / 5 = 1075 in whole numbers and the
  // tolerance 1075 / 20 = 53, so each colour must count between 1022 and 1128.
  const int mean = (7500 - 2122) / 5;
  for (int count : colors) EXPECT_NEAR(count, mean, mean / 20);
}

// The solver's stored verdicts: each is for the layout as it stands now, and its taps clear the
// board under the level game's rule.
TEST_F(StarContent, StoredVerdictsClearEveryLayout) {
  const auto text = gh::readWholeFile(std::string(GAMEHALL_SOURCE_DIR) + "/tools/starsolver/verdicts.txt");
  ASSERT_TRUE(text.has_value());
  const auto verdicts = gh::StarVerdicts::parse(*text);
  ASSERT_TRUE(verdicts.has_value());
  ASSERT_EQ(static_cast<int>(verdicts->size()), layouts.count());
  for (const gh::StarVerdictLine& line : *verdicts) {
    SCOPED_TRACE("level " + std::to_string(line.level));
    const gh::StarLayout* layout = layouts.layout(line.level);
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(line.fingerprint, gh::starLayoutFingerprint(*layout)) << "layout changed: run starsolver again";
    ASSERT_EQ(line.solution.verdict, gh::StarVerdict::Clearable);
    gh::Random random;
    gh::StarBoard board(gh::StarRule::Level, random);
    ASSERT_TRUE(board.fillFromLayout(*layout));
    // Each tap is given for the board as the earlier taps left it, so the order counts, and the
    // replay stops at the first tap that removes nothing.
    for (const gh::StarTap& tap : line.solution.taps) ASSERT_TRUE(board.tap(tap.column, tap.row).removed);
    EXPECT_EQ(board.totalStarNum(), 0);
    EXPECT_TRUE(board.isFinish());
  }
}

}  // namespace

/*
 * Saves star games into a key-value store and reads them back, checking both the raw keys and the
 * values StarSave returns. Each test writes through StarSave or straight into the store, then asks
 * StarSave again, so the key names and text formats are pinned along with the behaviour. Level
 * progress, the mark for leaving between levels and the one-time prop gift live in the same store.
 */
#include <gtest/gtest.h>

#include <optional>

#include "BoardPicture.h"
#include "games/stars/StarBoard.h"
#include "games/stars/StarSave.h"
#include "support/StoreFixture.h"

namespace gh {
namespace {

class StarSaveTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    // Filled only after the base class has set up, because StarSave is given the store; save()
    // dereferences the optional and is valid from this point on.
    save_.emplace(store());
  }
  StarSave& save() { return *save_; }

  std::optional<StarSave> save_;
  Random random_{3};
};

TEST_F(StarSaveTest, TheSavedGameIsKeptUnderItsKeysAndReadsBack) {
  StarBoard board(StarRule::Endless, random_);
  ASSERT_TRUE(board.fillFromLayout(picture({"4", "30", "012"})));
  save().saveGame(7, 12345, board);

  EXPECT_TRUE(store().getBool("isArchive", false));
  EXPECT_EQ(store().getInt("level"), 7);
  EXPECT_EQ(store().getInt("grade"), 12345);
  // The key's digits are column then row, with row 0 at the bottom: the picture's top line "4" is
  // row 2, and the 1 in "012" is column 1, row 0.
  EXPECT_EQ(store().getInt("row02_col"), 4) << "column 0, row 2";
  EXPECT_EQ(store().getInt("row10_col"), 1);
  EXPECT_EQ(store().getInt("row99_col"), -1) << "an empty cell";
  EXPECT_EQ(save().savedLevel(), 7);
  EXPECT_EQ(save().savedGrade(), 12345);
  const std::optional<StarLayout> layout = save().savedBoard();
  ASSERT_TRUE(layout);
  StarBoard restored(StarRule::Endless, random_);
  ASSERT_TRUE(restored.fillFromLayout(*layout));
  EXPECT_EQ(drawing(restored), drawing(board));

  save().forgetSavedGame();
  EXPECT_FALSE(save().hasSavedGame());
}

TEST_F(StarSaveTest, ADamagedValueIsRefusedNotGuessed) {
  StarBoard board(StarRule::Endless, random_);
  board.createStar(1);
  save().saveGame(2, 10, board);
  const struct {
    const char* key;
    const char* text;
  } cases[] = {{"row45_col", "x"}, {"row45_col", "5"}, {"row45_col", ""}, {"row00_col", "7"}};
  // Setting the cell back to 0 leaves one damaged value per case, and the check after the loop
  // shows that 0 itself is accepted.
  for (const auto& c : cases) {
    store().setString(c.key, c.text);
    EXPECT_FALSE(save().savedBoard()) << c.key << " = \"" << c.text << "\"";
    store().setInt(c.key, 0);
  }
  EXPECT_TRUE(save().savedBoard());
  for (const char* bad : {"0", "-3", "two"}) {
    store().setString("level", bad);
    EXPECT_FALSE(save().savedLevel()) << bad;
  }
  store().setString("grade", "-1");
  EXPECT_FALSE(save().savedGrade());
}

TEST_F(StarSaveTest, LeavingBetweenLevelsIsMarkedOnce) {
  save().saveBetweenLevels(4, 900);
  EXPECT_TRUE(save().hasSavedGame());
  EXPECT_EQ(save().savedLevel(), 4);
  EXPECT_EQ(save().savedGrade(), 900);
  EXPECT_TRUE(save().takeLeftBetweenLevels());
  EXPECT_FALSE(save().takeLeftBetweenLevels());
  // The default is true, so a false result means the mark was stored as false and not just
  // removed.
  EXPECT_FALSE(store().getBool("win_back", true));
}

TEST_F(StarSaveTest, AClearedLevelOpensTheNextAndKeepsTheHighestOpen) {
  EXPECT_EQ(save().openLevelsForHall(), 1);
  EXPECT_EQ(store().getInt("star_max_level"), 1) << "the hall stores the first open level";
  save().recordClearedLevel(5, 2500);
  EXPECT_EQ(store().getInt("level_5_grade"), 2500);
  EXPECT_EQ(save().levelGrade(5), 2500);
  EXPECT_EQ(store().getInt("at_present_level"), 6);
  EXPECT_EQ(save().openLevels(75), 6);
  save().recordClearedLevel(2, 100);
  EXPECT_EQ(save().openLevels(75), 6) << "an earlier level cleared again opens nothing new";
  EXPECT_EQ(save().presentLevel(1), 3);
  // A stored maximum beyond the number of levels asked about is capped: 99 stored and 75 asked
  // gives 75.
  store().setInt("star_max_level", 99);
  EXPECT_EQ(save().openLevels(75), 75);
}

TEST_F(StarSaveTest, TheNewPlayersPropsAreGivenOnce) {
  save().grantNewPlayerProps(3);
  // Stands for a prop spent down to 1; a second gift would bring it back to 3.
  store().setInt("boom_property", 1);
  save().grantNewPlayerProps(3);
  EXPECT_EQ(store().getInt("boom_property"), 1);
  EXPECT_EQ(store().getInt("one_exch_property"), 3);
  EXPECT_EQ(store().getInt("all_exch_property"), 3);
}

}  // namespace
}  // namespace gh

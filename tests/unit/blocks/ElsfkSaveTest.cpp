/*
 * Calls the save object's methods and, for the records and the endgame run, reads the raw store
 * keys back, so a renamed key fails here.
 */
#include <gtest/gtest.h>

#include "games/blocks/ElsfkSave.h"
#include "support/StoreFixture.h"

namespace gh {
namespace {

using ElsfkSaveTest = SaveTest<ElsfkSave>;

TEST_F(ElsfkSaveTest, BestsAndStarsOnlyGrow) {
  save_->keepClassicRows(1);
  // The default of -1 coming back shows that a count of 1 left the key unwritten.
  EXPECT_EQ(store().getInt("jindian_total", -1), -1) << "a missing count stands for 1";
  save_->keepClassicRows(12);
  save_->keepClassicRows(8);
  EXPECT_EQ(store().getInt("jindian_total"), 12);
  save_->keepLevelStars(4, 2);
  save_->keepLevelStars(4, 1);
  EXPECT_EQ(store().getInt("Elsfk_level_4_stars"), 2);
}

TEST_F(ElsfkSaveTest, TheEndgameRunIsSavedAndDropped) {
  save_->saveEndgame(7, 1500);
  EXPECT_TRUE(store().getBool("canju_cundan", false));
  EXPECT_EQ(store().getInt("canju_level"), 7);
  EXPECT_EQ(store().getInt("canju_score"), 1500);
  save_->dropEndgame();
  // The default is true here, so the false must come from the store.
  EXPECT_FALSE(store().getBool("canju_cundan", true));
}

TEST_F(ElsfkSaveTest, TheTimedGamesRulesShowTheFirstTimeOnly) {
  EXPECT_TRUE(save_->takeFirstTimedGame());
  EXPECT_FALSE(save_->takeFirstTimedGame());
}

}  // namespace
}  // namespace gh

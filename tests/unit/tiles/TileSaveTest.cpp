/*
 * Calls the tile save and then reads the raw keys in the store beneath it, which pins the rules
 * and the key names together.
 */
#include <gtest/gtest.h>

#include "games/tiles/TileSave.h"
#include "support/StoreFixture.h"

namespace gh {
namespace {

using TileSaveTest = SaveTest<TileSave>;

// The second round is lower in score and completion but higher in stars: each best is kept by
// itself, not as one round.
TEST_F(TileSaveTest, ASongsBestsOnlyGrow) {
  save_->recordSong(7, 300, 2, 80);
  save_->recordSong(7, 250, 3, 60);
  EXPECT_EQ(store().getInt("music_score_7"), 300);
  EXPECT_EQ(store().getInt("music_star_7"), 3);
  EXPECT_EQ(store().getInt("max_complete_7"), 80);
}

TEST_F(TileSaveTest, ASongIsBoughtOnlyWithTheNotesForIt) {
  store().setInt("system_prop_1", 40);
  EXPECT_FALSE(save_->buySong(9, 50));
  EXPECT_FALSE(save_->bought(9));
  EXPECT_TRUE(save_->buySong(9, 40));
  EXPECT_TRUE(save_->bought(9));
  EXPECT_TRUE(store().getBool("BuyMusic_9", false));
  EXPECT_EQ(store().getInt("system_prop_1"), 0);
}

TEST_F(TileSaveTest, FreeRevivesCountUpAndStartAgain) {
  save_->takeFreeRevive();
  save_->takeFreeRevive();
  EXPECT_EQ(save_->freeRevives(), 2);
  store().setString("fuhuo_number_free", "x");
  save_->takeFreeRevive();
  EXPECT_EQ(save_->freeRevives(), 1) << "a damaged count reads as none";
  save_->restartFreeRevives();
  // The fallback of -1 tells a stored 0 from an absent key.
  EXPECT_EQ(store().getInt("fuhuo_number_free", -1), 0);
}

}  // namespace
}  // namespace gh

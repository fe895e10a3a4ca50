/*
 * Checks first-visit stock, the daily gift and skin purchases against the key-value store beneath
 * the save. Tests act through save_ and read or plant raw keys through store(), so the key names
 * are part of what is checked.
 */
#include <gtest/gtest.h>

#include "games/rows/turkeySave.h"
#include "support/StoreFixture.h"

namespace gh {
namespace {

using turkeySaveTest = SaveTest<turkeySave>;

TEST_F(turkeySaveTest, TheFirstVisitStocksThePropsOnce) {
  EXPECT_TRUE(save_->takeFirstVisit(2));
  // Zeroing the hammers makes a second stocking visible: the count must still be 0 after the
  // repeated visit.
  store().setInt("turkey_hammer_num", 0);
  EXPECT_FALSE(save_->takeFirstVisit(2));
  EXPECT_EQ(store().getInt("turkey_flash_num"), 2);
  EXPECT_EQ(store().getInt("turkey_hammer_num"), 0);
}

TEST_F(turkeySaveTest, TheGiftComesBackOnANewDayButNotWhenTheClockGoesBack) {
  save_->refreshGift({.year = 2026, .month = 12, .day = 23, .hour = 9});
  EXPECT_FALSE(save_->giftTaken());
  save_->takeGift(30);
  EXPECT_EQ(store().getInt("turkey_zuanshi"), 30);
  const struct {
    LocalDate day;
    bool takenAfter;
  } days[] = {{{.year = 2026, .month = 12, .day = 23, .hour = 20}, true},
              {{.year = 2026, .month = 12, .day = 22, .hour = 9}, true},
              {{.year = 2026, .month = 12, .day = 24, .hour = 9}, false}};
  // One save sees the days in this order, so the 22nd is judged with the 23rd already stored, and
  // the 24th ends up in "theday".
  for (const auto& [day, taken] : days) {
    save_->refreshGift(day);
    EXPECT_EQ(save_->giftTaken(), taken) << day.month << "-" << day.day;
  }
  EXPECT_EQ(store().getInt("theday"), 24);
}

TEST_F(turkeySaveTest, ASkinIsBoughtOnlyWithTheJewelsForIt) {
  store().setInt("turkey_zuanshi", 200);
  turkeySave::SkinMarks marks = save_->skinMarks();
  EXPECT_EQ(marks, (turkeySave::SkinMarks{1, 0, 0, 0}));
  // 200 jewels do not cover 300, so the mark stays 0; the exact price of 200 is enough and leaves
  // none.
  EXPECT_FALSE(save_->buySkin(marks, 3, 300));
  EXPECT_EQ(marks[3], 0);
  EXPECT_TRUE(save_->buySkin(marks, 2, 200));
  EXPECT_EQ(store().getInt("turkey_zuanshi"), 0);
  EXPECT_EQ(save_->skinMarks(), (turkeySave::SkinMarks{1, 0, 1, 0}));
  EXPECT_EQ(store().getInt("skyArray0"), 1) << "the first skin is stored as owned with the first purchase";
  save_->useSkin(2);
  EXPECT_EQ(store().getInt("turkey_skinNum"), 2);
}

}  // namespace
}  // namespace gh

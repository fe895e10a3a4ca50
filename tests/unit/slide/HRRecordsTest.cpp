/*
 * Drives HRRecords against a SettingsStore on a temporary file and checks both sides of a write:
 * the value the call returns and the number left under its key. Keys are built with HRRecords' own
 * key functions, whose exact text is pinned in the first test. Values planted straight into the
 * store stand for earlier play or for damaged data.
 */
#include <gtest/gtest.h>

#include "games/slide/HRRecords.h"
#include "platform/SettingsStore.h"
#include "support/TempDir.h"

namespace gh {
namespace {

class HRRecordsTest : public ::testing::Test {
 protected:
  // The order of these members matters: store_ needs a path from dir_ and records_ needs store_,
  // and destruction runs in reverse, so the directory outlives the store.
  TempDir dir_;
  SettingsStore store_{dir_.file("settings.db")};
  HRRecords records_{store_};
};

TEST_F(HRRecordsTest, KeysBySizeWord) {
  const char* words[] = {"three", "four", "five", "six", "seven", "eight", "nine", "ten"};
  for (int n = 3; n <= 10; ++n) EXPECT_EQ(HRRecords::sizeWord(n), words[n - 3]);
  EXPECT_EQ(HRRecords::levelTimeKey(6, 12), "six_12_level_time");
  EXPECT_EQ(HRRecords::minTimeKey(3, 100), "three_100_min_time");
  EXPECT_EQ(HRRecords::maxLevelKey(8), "_eight_maxlel_");
  EXPECT_EQ(HRRecords::maxLevelKey(10), "_ten_maxlel_");
}

TEST_F(HRRecordsTest, RefusesSizesAndLevelsOutOfRangeAndStoresNothing) {
  // Sizes run from 3 to 10 and levels from 1 to 100, so the first four pairs sit one step outside
  // an edge. A refusal shows as an empty key or as -1.
  const std::pair<int, int> refused[] = {{2, 1}, {11, 1}, {3, 0}, {3, 101}, {-3, 5}};
  for (auto [n, level] : refused) {
    EXPECT_EQ(HRRecords::levelTimeKey(n, level), "") << n << " " << level;
    EXPECT_EQ(HRRecords::minTimeKey(n, level), "") << n << " " << level;
    EXPECT_EQ(records_.udMintime(n, level, 30, 0), -1) << n << " " << level;
    EXPECT_EQ(records_.openNextLevel(n, level), -1) << n << " " << level;
    EXPECT_EQ(records_.bestTime(n, level), -1) << n << " " << level;
  }
  EXPECT_EQ(HRRecords::sizeWord(11), "");
  EXPECT_EQ(records_.highestOpenLevel(2), -1);
  EXPECT_FALSE(store_.rawValue("_maxlel_").has_value());
  EXPECT_FALSE(store_.rawValue("_0_level_time").has_value());
}

TEST_F(HRRecordsTest, FasterSolveOfLevelSevenOfFourByFour) {
  store_.setInt(HRRecords::minTimeKey(4, 7), 80);
  store_.setInt(HRRecords::maxLevelKey(4), 7);
  // The best time is read before the solve is recorded, because udMintime compares against the
  // value handed to it.
  const int bestAtOpen = records_.bestTime(4, 7);
  EXPECT_EQ(records_.udMintime(4, 7, 65, bestAtOpen), 65);
  EXPECT_EQ(records_.openNextLevel(4, 7), 8);

  EXPECT_FALSE(store_.hasPendingChanges()) << "every record write is flushed";
  EXPECT_EQ(store_.getInt(HRRecords::levelTimeKey(4, 7)), 65);
  EXPECT_EQ(store_.getInt(HRRecords::minTimeKey(4, 7)), 65);
  EXPECT_EQ(store_.getInt(HRRecords::maxLevelKey(4)), 8);
}

TEST_F(HRRecordsTest, BestTimeRule) {
  struct Case {
    int bestAtOpen, seconds, best;
  };
  // A best of 0 means no time yet, so 42 becomes the best. The cases share one level without
  // clearing the store: the third leaves 50 there, yet the fourth expects 65, so the argument
  // decides and not the stored minimum.
  const Case cases[] = {{0, 42, 42}, {80, 65, 65}, {50, 65, 50}, {65, 65, 65}};
  for (const Case& c : cases) {
    EXPECT_EQ(records_.udMintime(5, 3, c.seconds, c.bestAtOpen), c.best);
    EXPECT_EQ(store_.getInt(HRRecords::levelTimeKey(5, 3)), c.seconds);
    EXPECT_EQ(store_.getInt(HRRecords::minTimeKey(5, 3)), c.best);
  }
}

TEST_F(HRRecordsTest, OpenLevelOnlyMovesForward) {
  EXPECT_EQ(records_.highestOpenLevel(5), 1);  // never played
  store_.setInt(HRRecords::maxLevelKey(5), -4);
  EXPECT_EQ(records_.highestOpenLevel(5), 1);
  EXPECT_EQ(records_.openNextLevel(5, 3), 4);
  EXPECT_EQ(records_.openNextLevel(5, 1), 4);  // replaying an old level keeps the map
  EXPECT_EQ(records_.highestOpenLevel(5), 4);
  // 101 is one past the last level and is a legal stored value, meaning that level 100 is solved
  // as well.
  EXPECT_EQ(records_.openNextLevel(5, 100), 101);  // all solved: level 100 shows its time too
  EXPECT_EQ(records_.highestOpenLevel(5), 101);
  store_.setString(HRRecords::maxLevelKey(5), "1e9");
  EXPECT_EQ(records_.highestOpenLevel(5), 101) << "a damaged value opens no level past the last";
  store_.setString(HRRecords::minTimeKey(5, 3), "-7");
  // A negative stored time reads as 0, the same as no best time.
  EXPECT_EQ(records_.bestTime(5, 3), 0);
}

TEST_F(HRRecordsTest, TheChosenSizeAndTheLevelToPlayAfterASolve) {
  EXPECT_EQ(records_.chosenSize(), 3);
  EXPECT_EQ(records_.presentLevel(), 1);
  records_.chooseSize(6);
  EXPECT_EQ(store_.getInt("hr_which_game"), 6);
  records_.setPresentLevel(40);
  records_.playNextAfterSolve(40);
  EXPECT_EQ(store_.getInt("at_present_level"), 41);
  records_.playNextAfterSolve(100);
  EXPECT_EQ(records_.presentLevel(), 41) << "no level follows the last";
}

}  // namespace
}  // namespace gh

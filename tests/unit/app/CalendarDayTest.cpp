/*
 * Pins the clock to chosen days and checks how a day is written, stored and compared, then checks
 * the shared user record. Days are compared as text under a settings key, so the exact format
 * matters. The clock and the user record are shared by the process and are put back after use.
 */
#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "platform/SettingsStore.h"
#include "services/CalendarDay.h"
#include "services/UserData.h"
#include "support/TempDir.h"

namespace {
class CalendarDayTest : public ::testing::Test {
 protected:
  void SetUp() override { gh::SettingsStore::openShared(dir_.file("s.db")); }
  void TearDown() override { gh::Clock::instance().useSystemTime(); }
  TempDir dir_;
};
}  // namespace

TEST_F(CalendarDayTest, DaysAreWrittenWithoutLeadingZeros) {
  struct Case {
    int year, month, day;
    const char* text;
  } cases[] = {{2016, 12, 9, "2016-12-9"}, {2016, 1, 10, "2016-1-10"}, {2016, 3, 5, "2016-3-5"}};
  for (const Case& c : cases) {
    gh::Clock::instance().setLocal(c.year, c.month, c.day, 12, 0, 0);
    EXPECT_EQ(getLocationTime("day", false), c.text);
  }
  // Reads the raw value because an absent key must be told apart from a default.
  EXPECT_FALSE(gh::SettingsStore::instance().rawValue("day").has_value()) << "save=false stores nothing";
  getLocationTime("day", true);
  EXPECT_EQ(gh::SettingsStore::instance().getString("day"), "2016-3-5");
}

// With saving on, the answer comes from the text stored before the call and today is stored
// afterwards: the first call says false, the second true. From 23:59:00, 60 seconds reach the next
// day. Only equality counts, so a clock set back to the stored day matches again.
TEST_F(CalendarDayTest, SameDayComparesTheStoredText) {
  gh::Clock& clock = gh::Clock::instance();
  clock.setLocal(2026, 12, 23, 23, 59, 0);
  EXPECT_FALSE(isSameDay("signin", false)) << "a key never written reads as \"0\"";
  EXPECT_FALSE(gh::SettingsStore::instance().rawValue("signin").has_value());
  EXPECT_FALSE(isSameDay("signin", true)) << "a new day is not the same day, and is stored";
  EXPECT_TRUE(isSameDay("signin", true));
  clock.advanceMillis(60 * 1000);  // past midnight
  EXPECT_FALSE(isSameDay("signin", false));
  EXPECT_FALSE(isSameDay("signin", false)) << "save=false leaves yesterday stored";
  clock.setLocal(2026, 12, 23, 8, 0, 0);  // the clock moved back to the stored day
  EXPECT_TRUE(isSameDay("signin", false));
}

TEST(UserData, ResetPutsBackTheInitialValues) {
  UserData* user = UserData::getInstance();
  // Each field first gets a value other than its initial one, so a field the reset missed would
  // show.
  user->userId = 1001;
  user->goldNum = 50;
  user->userType = 3;
  user->userString = "x";
  user->sex = 'f';
  user->resetData();
  EXPECT_EQ(user->userId, 0);
  EXPECT_EQ(user->goldNum, 0);
  EXPECT_EQ(user->userType, -1);
  EXPECT_EQ(user->userString, "");
  EXPECT_EQ(user->sex, 'm');
  EXPECT_EQ(UserData::getInstance(), user);
}

TEST(UserData, ANegativeDiamondCountIsHeldAsZero) {
  UserData* user = UserData::getInstance();
  user->setDiamonds(-50);
  EXPECT_EQ(user->goldNum, 0);
  user->setDiamonds(2147483647);
  EXPECT_EQ(user->goldNum, 2147483647);
  user->resetData();
}

/*
 * Checks how the calendar writes the first day of a run, reads it back and counts the days since.
 * startRun stores the date as text and its day of the year as a separate index; moving the clock
 * afterwards leaves both alone, and dayNumberToFirst compares them with the new date. The static
 * parse and daysFromCivil are tested directly, without a store.
 */
#include "RewardsFixture.h"
#include "rewards/RewardCalendar.h"

namespace {
class RewardCalendarTest : public RewardsFixture {
 protected:
  RewardCalendar calendar_{store_, clock_, {"first", "firstIndex"}};
  void startRun(int year, int month, int day) {
    date(year, month, day);
    calendar_.getLocationTime("first", true);
  }
};
}  // namespace

TEST_F(RewardCalendarTest, TheDateTextHasFourFieldsEndingWithTheDayOfTheYear) {
  // The day of the year starts at zero. December 9 of the leap year 2016 follows 335 days of
  // earlier months and 8 of its own, which gives 343.
  struct Case {
    int year, month, day;
    const char* text;
  } cases[] = {{2016, 12, 9, "2016-12-9-343"}, {2024, 12, 31, "2024-12-31-365"}, {2025, 1, 1, "2025-1-1-0"}};
  for (const Case& c : cases) {
    date(c.year, c.month, c.day);
    EXPECT_EQ(calendar_.getLocationTime("first", true), c.text);
    EXPECT_EQ(store_.getString("first"), c.text);
    EXPECT_EQ(store_.getInt("firstIndex"), clock_.localDate().dayOfYear) << "the first day keeps its index";
    EXPECT_FALSE(store_.hasPendingChanges());
  }
}

TEST_F(RewardCalendarTest, OnlyTextsOfOneRealDayAreRead) {
  for (const char* good : {"2016-12-9-343", "2024-2-29-59", "2025-1-1-0"})
    EXPECT_TRUE(RewardCalendar::parse(good)) << good;
  // The index must fit the date, so 342 fails where 343 passes. The others break the field count,
  // use a day that does not exist, put a letter, space or sign among the digits, or lie before
  // 1970.
  for (const char* bad : {"0", "", "2016-12-9", "2016-12-9-342", "2016-13-1-0", "2025-2-29-59", "20x6-1-1-0",
                          "2016-1-1-0-5", "2016- 1-1-0", "+2016-1-1-0", "2016-1-1-", "1969-1-1-0"})
    EXPECT_FALSE(RewardCalendar::parse(bad)) << bad;
}

TEST_F(RewardCalendarTest, TheDayOfTheRunCountsRealDaysAcrossTheEndOfAYear) {
  // From 2024-2-28 to 3-1 is 2 because February 29 lies between. From 2024-12-25 to 2025-1-3 is 6
  // + 3 = 9.
  struct Case {
    int firstYear, firstMonth, firstDay, year, month, day, expected;
  } cases[] = {
      {2024, 12, 31, 2025, 1, 1, 1},  // the end of a leap year: 365 days a year would give 0
      {2023, 12, 31, 2024, 1, 1, 1}, {2024, 2, 28, 2024, 3, 1, 2},   {2024, 12, 25, 2025, 1, 3, 9},
      {2016, 12, 9, 2016, 12, 9, 0}, {2016, 12, 9, 2016, 12, 8, -1},
  };
  for (const Case& c : cases) {
    startRun(c.firstYear, c.firstMonth, c.firstDay);
    date(c.year, c.month, c.day);
    EXPECT_EQ(calendar_.dayNumberToFirst(), c.expected)
        << c.firstYear << "-" << c.firstMonth << "-" << c.firstDay;
  }
}

TEST_F(RewardCalendarTest, NoRunIsDayZeroAndADamagedFirstDayIsReportedAsSuch) {
  date(2026, 5, 1);
  // No stored run gives 0, while a damaged one gives no value, so a caller can tell them apart.
  EXPECT_EQ(calendar_.dayNumberToFirst(), 0);
  store_.setString("first", "2026-4-30");
  EXPECT_EQ(calendar_.dayNumberToFirst(), std::nullopt);
  EXPECT_TRUE(log_.contains("damaged first day \"2026-4-30\""));
  // April 30 has index 31 + 28 + 31 + 29 = 119, so this text is sound by itself and only the
  // stored index 200 contradicts it.
  store_.setString("first", "2026-4-30-119");
  store_.setInt("firstIndex", 200);
  EXPECT_EQ(calendar_.dayNumberToFirst(), std::nullopt) << "the text and the index disagree";
  store_.setInt("firstIndex", 119);
  EXPECT_EQ(calendar_.dayNumberToFirst(), 1);
}

TEST_F(RewardCalendarTest, DaysFromCivilCountsFrom1970) {
  EXPECT_EQ(RewardCalendar::daysFromCivil(1970, 1, 1), 0);
  // Thirty years of 365 days plus 7 leap days make 10957, and January and February of 2000 add 31
  // + 29.
  EXPECT_EQ(RewardCalendar::daysFromCivil(2000, 3, 1), 11017);
  EXPECT_EQ(RewardCalendar::daysFromCivil(2025, 1, 1) - RewardCalendar::daysFromCivil(2024, 1, 1), 366);
  // 2100 is divisible by 100 but not by 400, so it has no leap day.
  EXPECT_EQ(RewardCalendar::daysFromCivil(2101, 1, 1) - RewardCalendar::daysFromCivil(2100, 1, 1), 365);
}

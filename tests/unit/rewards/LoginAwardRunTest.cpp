/*
 * Walks the daily sign-in through a settable clock and checks both the paid props and what reaches
 * the settings store. A run is kept as a first date, a last claim date and one flag per day;
 * today() reads them against the clock and may itself restart the run, while claim() pays. Several
 * tests therefore call today() first and then look at the stored flags.
 */
#include "RewardsFixture.h"
#include "rewards/LoginAwardRun.h"

namespace {
class LoginAwardRunTest : public RewardsFixture {
 protected:
  LoginAwardRun run_{store_, clock_};
  // Claims today and returns the day of the run that was paid (0 when refused).
  int claimDay() {
    // index counts from 0, so adding 1 gives the day and leaves 0 free to mean a refused claim.
    const std::optional<LoginAwardRun::Claim> claim = run_.claim();
    return claim ? claim->index + 1 : 0;
  }
};
}  // namespace

TEST_F(LoginAwardRunTest, TheFirstClaimStartsTheRunAndPays15NotesInOneFlush) {
  date(2026, 3, 2);
  EXPECT_EQ(run_.today().day, 1);
  EXPECT_FALSE(run_.today().claimed);
  EXPECT_EQ(claimDay(), 1);
  EXPECT_EQ(notes(), 15);
  EXPECT_FALSE(store_.hasPendingChanges());
  EXPECT_EQ(flushed("system_prop_1"), "15");
  EXPECT_EQ(flushed("isLogin_1"), "true");
  // The last number is the day of the year counted from 0: 31 + 28 + 1 = 60 for 2 March 2026.
  EXPECT_EQ(flushed("FirstDate_signin"), "2026-3-2-60");
  EXPECT_EQ(flushed("LastDate_Login"), "2026-3-2-60");
  EXPECT_EQ(flushed("isFirst_Login"), "false");
  EXPECT_TRUE(run_.today().claimed);
  EXPECT_EQ(claimDay(), 0) << "one claim a day";
  EXPECT_EQ(notes(), 15);
}

// The rows hold the stored value after each claim, not the amount paid: prop 1 goes 15, 35, 60,
// 95, which means payments of 15, 20, 25 and 35. From day 8 on today() keeps counting, but the
// claim pays row 7 again.
TEST_F(LoginAwardRunTest, EachDayOfAnUnbrokenRunPaysItsRowAndDay8On) {
  struct Row {
    int propId, value;
  } expected[] = {{1, 15}, {1, 35}, {2, 1}, {1, 60}, {2, 3}, {1, 95}, {4, -1}, {4, -1}, {4, -1}};
  date(2026, 6, 1);
  for (int day = 1; day <= 9; ++day, nextDay()) {
    EXPECT_EQ(run_.today().day, day);
    EXPECT_EQ(claimDay(), std::min(day, 7)) << "day " << day;
    const Row& row = expected[day - 1];
    EXPECT_EQ(store_.getInt("system_prop_" + std::to_string(row.propId)), row.value) << "day " << day;
  }
}

TEST_F(LoginAwardRunTest, AMissedDayRestartsTheRunAtDay1) {
  date(2026, 6, 1);
  for (int day = 1; day <= 3; ++day, nextDay()) claimDay();
  nextDay();  // one day without a claim
  // This call does the restart and saves it; the checks of flags, first date and pending changes
  // below depend on it having run.
  EXPECT_EQ(run_.today().day, 1);
  for (int day = 1; day <= 3; ++day) EXPECT_FALSE(store_.getBool("isLogin_" + std::to_string(day)));
  EXPECT_EQ(store_.getString("FirstDate_signin"), "0");
  EXPECT_FALSE(store_.hasPendingChanges());
  const int before = notes();
  EXPECT_EQ(claimDay(), 1);
  EXPECT_EQ(notes(), before + 15);
}

TEST_F(LoginAwardRunTest, ARunGoesOnAcrossTheEndOfALeapYear) {
  date(2024, 12, 31);
  EXPECT_EQ(claimDay(), 1);
  // The day of the year falls from 365 to 0 here, so the distance between the dates cannot come
  // from those numbers alone.
  nextDay();
  EXPECT_EQ(run_.today().day, 2);
  EXPECT_EQ(claimDay(), 2);
  EXPECT_EQ(notes(), 35);
}

TEST_F(LoginAwardRunTest, AClockSetBackNeverPaysADayTwiceAndLosesNothingLater) {
  date(2026, 6, 10);
  claimDay();
  nextDay();
  claimDay();  // day 2
  nextDay(-1);
  EXPECT_TRUE(run_.today().claimed);
  EXPECT_EQ(claimDay(), 0);
  nextDay(-1);  // before the first day of the run
  const LoginAwardRun::Today today = run_.today();
  EXPECT_EQ(today.day, 1);
  EXPECT_TRUE(log_.contains("restarts at day 1"));
  EXPECT_TRUE(today.claimed) << "days up to the last claim were paid already";
  EXPECT_EQ(claimDay(), 0);
  EXPECT_EQ(notes(), 35);
  // The clock now stands on 12 June, past the last claim on the 11th. The new run pays 15 and then
  // 20 on top of the 35 already held, which makes 70.
  nextDay(3);  // the day after the last claim
  EXPECT_EQ(run_.today().day, 1);
  EXPECT_EQ(claimDay(), 1);
  nextDay();
  EXPECT_EQ(claimDay(), 2) << "no flag of the old run is left to block the new one";
  EXPECT_EQ(notes(), 70);
}

TEST_F(LoginAwardRunTest, ADamagedFirstDateRestartsTheRunWithALogLine) {
  date(2026, 6, 1);
  claimDay();
  nextDay();
  claimDay();
  nextDay();
  // The first value lacks its fourth part, the second is no date and the third names a day no year
  // has. The log is cleared for each, so every value must produce its own line.
  for (const char* damaged : {"2026-6-1", "garbage", "2026-6-1-999"}) {
    store_.setString("FirstDate_signin", damaged);
    log_.clear();
    EXPECT_EQ(run_.today().day, 1) << damaged;
    EXPECT_TRUE(log_.contains("damaged first day")) << damaged;
    EXPECT_FALSE(store_.getBool("isLogin_1"));
    EXPECT_FALSE(store_.getBool("isLogin_2"));
  }
  EXPECT_EQ(claimDay(), 1);
  EXPECT_EQ(notes(), 15 + 20 + 15);
}

TEST_F(LoginAwardRunTest, TheDaySevenSkinStaysOwned) {
  store_.setInt("system_prop_4", -1);
  date(2026, 6, 1);
  for (int day = 1; day <= 7; ++day, nextDay()) claimDay();
  EXPECT_EQ(store_.getInt("system_prop_4"), -1);
}

TEST_F(LoginAwardRunTest, TheMarksOfEachPlaceFollowTheDayAndTheClaim) {
  using Marks = LoginAwardRun::DayMarks;
  // A place before today is got, and so is today's once claimed; today's stays bare while it
  // waits. The tomorrow mark appears only after a claim with a place left to follow. On day 9,
  // still unclaimed, the seventh place shows as open.
  const Marks got{true, false, false}, open{false, true, false}, none{false, false, false},
      tomorrow{false, false, true};
  struct Case {
    LoginAwardRun::Today today;
    std::array<Marks, 7> marks;
  } cases[] = {
      {{1, false}, {none, open, open, open, open, open, open}},
      {{1, true}, {got, tomorrow, open, open, open, open, open}},
      {{3, false}, {got, got, none, open, open, open, open}},
      {{7, true}, {got, got, got, got, got, got, got}},
      {{9, false}, {got, got, got, got, got, got, open}},
      {{9, true}, {got, got, got, got, got, got, got}},
  };
  for (const Case& c : cases) {
    const auto marks = LoginAwardRun::marks(c.today);
    for (int day = 0; day < 7; ++day) {
      EXPECT_EQ(marks[day].haveGet, c.marks[day].haveGet) << "today " << c.today.day << ", place " << day + 1;
      EXPECT_EQ(marks[day].haveNot, c.marks[day].haveNot) << "today " << c.today.day << ", place " << day + 1;
      EXPECT_EQ(marks[day].tomorrow, c.marks[day].tomorrow)
          << "today " << c.today.day << ", place " << day + 1;
    }
  }
}

TEST_F(LoginAwardRunTest, AClaimAtTheTopOfTheWalletStopsThereAndStillLands) {
  date(2026, 3, 2);
  // Only 7 more notes fit below the int maximum, so a plain addition of 15 would overflow.
  store_.setInt("system_prop_1", 2147483640);
  EXPECT_EQ(claimDay(), 1);
  EXPECT_EQ(flushed("system_prop_1"), "2147483647");
  EXPECT_EQ(flushed("LastDate_Login"), "2026-3-2-60");
}

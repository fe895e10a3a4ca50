/*
 * Plays the seven-day red packet event on a settable clock, from the first packet to the exchange
 * of the collected amount for notes. updateRedPacketData() brings the stored days in line with the
 * date, marking skipped ones as missed, and open() then draws today's amount. Amounts are stored
 * as floats but totalled in hundredths, and the exchange pays 15 percent of that total once.
 * Second stores are opened where a test needs an event with no past.
 */
#include <cmath>

#include "RewardsFixture.h"
#include "rewards/RedPacketWeek.h"
#include "services/Wallet.h"

namespace {
class RedPacketWeekTest : public RewardsFixture {
 protected:
  RedPacketWeek week_{store_, clock_, random_};
  // What the dialog does on opening, then the press on the packet when one waits.
  std::optional<float> openToday() {
    // The update has to come first: it marks the days that passed unopened before today's packet
    // is drawn.
    week_.updateRedPacketData();
    return week_.open();
  }
};
}  // namespace

TEST_F(RedPacketWeekTest, TheFirstPacketHolds4To5AndStartsTheEventInOneFlush) {
  for (long seed = 1; seed <= 10; ++seed) {
    // A file of its own for each seed makes every round a first packet; in a shared store the
    // second round would find today's already opened.
    gh::SettingsStore store(dir_.file("week" + std::to_string(seed) + ".db"));
    gh::Random random(seed);
    RedPacketWeek week(store, clock_, random);
    date(2026, 6, 1);
    ASSERT_TRUE(week.offersPacket());
    const std::optional<float> amount = week.open();
    ASSERT_TRUE(amount);
    EXPECT_GE(*amount, 4.0f);
    EXPECT_LE(*amount, 5.0f);
    EXPECT_FALSE(store.hasPendingChanges());
    EXPECT_EQ(store.getString("FirstDate_redPacket"), "2026-6-1-151");
    EXPECT_FALSE(week.offersPacket()) << "one packet a day";
  }
}

TEST_F(RedPacketWeekTest, ADayWithoutAnOpenedPacketIsMarkedMissed) {
  date(2026, 6, 1);
  ASSERT_TRUE(openToday());
  nextDay(2);
  ASSERT_TRUE(openToday());
  EXPECT_EQ(week_.amount(2), RedPacketWeek::kMissed);
  EXPECT_EQ(flushed("redPacket_day_2"), "-1");
  EXPECT_GE(week_.amount(3), 1.0f);
  EXPECT_LE(week_.amount(3), 1.5f);
  // Each amount is rounded to hundredths before adding, and the -1 of the missed day 2 is left out
  // of the sum.
  EXPECT_EQ(week_.totalHundredths(), std::lround(week_.amount(1) * 100) + std::lround(week_.amount(3) * 100));
}

TEST_F(RedPacketWeekTest, TheWeekCanBeExchangedOnceDay7IsOpenedOrMissed) {
  date(2026, 6, 1);
  for (int day = 1; day <= 6; ++day, nextDay()) ASSERT_TRUE(openToday());
  // The loop has moved the clock on to day 7, whose packet is still closed, so the week is not
  // over yet.
  EXPECT_FALSE(week_.canExchange());
  ASSERT_TRUE(openToday());  // day 7
  EXPECT_TRUE(week_.canExchange());

  gh::SettingsStore other(dir_.file("other.db"));
  RedPacketWeek missedLast(other, clock_, random_);
  date(2026, 6, 1);
  missedLast.updateRedPacketData();
  missedLast.open();
  nextDay(7);  // day 8: day 7 passed closed
  missedLast.updateRedPacketData();
  EXPECT_EQ(missedLast.amount(7), RedPacketWeek::kMissed);
  EXPECT_TRUE(missedLast.canExchange());
  EXPECT_FALSE(missedLast.offersPacket());
}

TEST_F(RedPacketWeekTest, AnExchangeOf857Pays128NotesOnceWithTheMarkInOneFlush) {
  // In hundredths 437 + 120 + 150 + 80 + 66 + 4 = 857, with the missed day skipped. 857 * 15 / 100
  // is 128.55, and the fraction is dropped.
  const float amounts[] = {4.37f, 1.2f, 1.5f, 0.8f, -1.0f, 0.66f, 0.04f};  // 8.57
  for (int day = 1; day <= 7; ++day)
    store_.setFloat("redPacket_day_" + std::to_string(day), amounts[day - 1]);
  store_.setInt("system_prop_1", 10);
  EXPECT_EQ(week_.totalHundredths(), 857);
  EXPECT_EQ(week_.exchange(), 128);
  EXPECT_EQ(notes(), 138);
  EXPECT_FALSE(store_.hasPendingChanges());
  EXPECT_EQ(flushed("exchangeAward"), "true");
  EXPECT_EQ(week_.exchange(), std::nullopt);
  EXPECT_EQ(notes(), 138);
}

TEST_F(RedPacketWeekTest, HugeStoredAmountsAreCountedWithoutOverflowAndPayAtMostTheWalletsMost) {
  struct Case {
    const char* everyDay;
    int notesBefore;
    int paid;
    int notesAfter;
  } cases[] = {{"3000000", 0, 315000000, 315000000},
               {"1e30", 0, Wallet::kMost, Wallet::kMost},
               {"1", Wallet::kMost - 10, 105, Wallet::kMost}};
  for (const Case& c : cases) {
    for (int day = 1; day <= 7; ++day) store_.setString("redPacket_day_" + std::to_string(day), c.everyDay);
    // The mark of the previous exchange has to go, or the next case would be refused.
    store_.setBool("exchangeAward", false);
    store_.setInt("system_prop_1", c.notesBefore);
    EXPECT_EQ(week_.exchange(), c.paid) << c.everyDay;
    EXPECT_EQ(flushed("system_prop_1"), std::to_string(c.notesAfter)) << c.everyDay;
  }
}

TEST_F(RedPacketWeekTest, TheHallButtonStaysFor14DaysUntilTheExchange) {
  date(2026, 6, 1);
  EXPECT_TRUE(week_.showsHallButton()) << "before the first packet";
  openToday();
  nextDay(13);
  EXPECT_TRUE(week_.showsHallButton());
  nextDay();
  EXPECT_FALSE(week_.showsHallButton());
  // Back on day 8 the button would still be within its 14 days, so only the exchange can hide it.
  nextDay(-7);
  week_.updateRedPacketData();
  week_.exchange();
  EXPECT_FALSE(week_.showsHallButton());
}

// Never 0.00, the stored meaning of "not opened".
TEST_F(RedPacketWeekTest, EachDayDrawsFromItsRangeAndAtLeastOneHundredth) {
  // day counts from 0, total is the sum so far in whole units, and low and high are in hundredths.
  struct Case {
    int day;
    double total;
    int low, high;
  } cases[] = {
      {0, 0, 400, 500}, {1, 4.5, 100, 150}, {2, 6, 100, 150}, {3, 7.5, 1, 80}, {3, 750, 1, 50},
      {4, 8, 1, 80},    {4, 800, 1, 50},    {5, 9, 1, 130},   {5, 780, 1, 80}, {5, 850, 1, 50},
      {6, 9.6, 1, 21},  {6, 950, 1, 50},    {6, 850, 1, 150},
  };
  for (const Case& c : cases) {
    // Both start at the opposite end, so the checks pass only if the draws reach each bound and
    // none goes beyond. The widest range has 150 values, which 3000 draws cover almost surely.
    int lowest = c.high, highest = c.low;
    for (int i = 0; i < 3000; ++i) {
      const int drawn = RedPacketWeek::randomRedPakcet(c.day, c.total, random_);
      lowest = std::min(lowest, drawn);
      highest = std::max(highest, drawn);
    }
    EXPECT_EQ(lowest, c.low) << "day " << c.day << ", total " << c.total;
    EXPECT_EQ(highest, c.high) << "day " << c.day << ", total " << c.total;
  }
}

TEST_F(RedPacketWeekTest, AClockSetBackOffersNoPacketAndRedrawsNoDay) {
  date(2026, 6, 10);
  for (int day = 1; day <= 3; ++day, nextDay()) ASSERT_TRUE(openToday());
  const float second = week_.amount(2);
  nextDay(-2);  // day 2 again
  week_.updateRedPacketData();
  EXPECT_FALSE(week_.offersPacket());
  EXPECT_EQ(week_.amount(2), second);
  nextDay(-5);  // before the first day
  week_.updateRedPacketData();
  EXPECT_FALSE(week_.offersPacket());
  EXPECT_TRUE(log_.contains("before the first day"));
  EXPECT_EQ(week_.amount(4), 0.0f) << "nothing is marked missed";
}

TEST_F(RedPacketWeekTest, ADamagedFirstDateEndsAWeekThatHoldsAmountsAndRestartsAnEmptyOne) {
  date(2026, 6, 1);
  openToday();
  nextDay();
  openToday();
  const int held = week_.totalHundredths();
  store_.setString("FirstDate_redPacket", "2026-6-x");
  week_.updateRedPacketData();
  EXPECT_TRUE(log_.contains("ends with what it holds"));
  EXPECT_EQ(week_.totalHundredths(), held);
  EXPECT_TRUE(week_.canExchange());
  EXPECT_EQ(week_.exchange(), held * 15 / 100);

  gh::SettingsStore other(dir_.file("other.db"));
  RedPacketWeek empty(other, clock_, random_);
  other.setString("FirstDate_redPacket", "garbage");
  // This makes the event look started while no day holds an amount. With nothing to lose it
  // restarts, whereas the week above was closed so that its amounts could still be exchanged.
  other.setBool("isFirstGet", false);
  empty.updateRedPacketData();
  EXPECT_TRUE(log_.contains("the event restarts at day 1"));
  EXPECT_TRUE(empty.offersPacket());
  EXPECT_TRUE(empty.open());
}

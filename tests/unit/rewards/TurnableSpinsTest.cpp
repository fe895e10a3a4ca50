/*
 * Checks the daily spins by the counts and prizes they return and by the keys they leave in the
 * settings store. Each test sets the date, spins, and compares the two. Tests that change the day
 * call startDay() before they look at the day's count again. The random source starts from a fixed
 * seed, so the expected prizes are worked out from the sector each spin returns.
 */
#include "RewardsFixture.h"
#include "rewards/DrawAward.h"
#include "rewards/TurnableSpins.h"

namespace {
class TurnableSpinsTest : public RewardsFixture {
 protected:
  TurnableSpins spins_{store_, clock_, random_};
};
}  // namespace

TEST_F(TurnableSpinsTest, TheTenthSpinOfADayIsAllowedAndTheEleventhChangesNothing) {
  date(2026, 6, 1);
  spins_.startDay();
  for (int spin = 1; spin <= 10; ++spin) ASSERT_TRUE(spins_.spin()) << "spin " << spin;
  const int notesBefore = notes();
  EXPECT_EQ(spins_.spin(), std::nullopt);
  EXPECT_EQ(spins_.spinsToday(), 10);
  EXPECT_EQ(spins_.spinsEver(), 10);
  EXPECT_EQ(notes(), notesBefore);
  nextDay();
  spins_.startDay();
  EXPECT_EQ(spins_.spinsToday(), 0);
  EXPECT_TRUE(spins_.spin());
}

TEST_F(TurnableSpinsTest, EachSpinPaysItsSectorAndTheThirdAlso50NotesInOneFlush) {
  date(2026, 6, 1);
  int expectedNotes = 0, expectedShields = 0;
  for (int spin = 1; spin <= 3; ++spin) {
    const std::optional<TurnableSpins::Spin> result = spins_.spin();
    ASSERT_TRUE(result);
    // The sector indexes the prize table. Prop 1 counts as notes and any other as shields, so a
    // sector paying a third kind would fail the shield total below.
    const DrawAward& prize = DrawPropAward[result->sector];
    (prize.propId == 1 ? expectedNotes : expectedShields) += prize.count;
    EXPECT_EQ(result->totalPrize.has_value(), spin == 3);
  }
  expectedNotes += 50;
  EXPECT_EQ(notes(), expectedNotes);
  EXPECT_EQ(store_.getInt("system_prop_2"), expectedShields);
  // Nothing may wait for a later flush: a second store opened on the same file must already read
  // the new totals.
  EXPECT_FALSE(store_.hasPendingChanges());
  EXPECT_EQ(flushed("DrawCountSum"), "3");
  EXPECT_EQ(flushed("system_prop_1"), std::to_string(expectedNotes));
}

TEST_F(TurnableSpinsTest, SpinTotalsPayTheirPrizeOnceAndThe100thMarksSkin4Owned) {
  date(2026, 6, 1);
  std::vector<int> reached;
  // Ten spins a day make the day change before spins 11, 21 and so on up to 101. The last one
  // shows that nothing more is paid after the 100th.
  for (int spin = 1; spin <= 101; ++spin) {
    if (!spins_.canSpin()) {
      nextDay();
      spins_.startDay();
    }
    const std::optional<TurnableSpins::Spin> result = spins_.spin();
    ASSERT_TRUE(result);
    if (result->totalPrize) reached.push_back(DrawCount[*result->totalPrize]);
  }
  EXPECT_EQ(reached, (std::vector<int>{3, 12, 30, 60, 100}));
  EXPECT_EQ(store_.getInt("system_prop_6"), -1);
}

TEST_F(TurnableSpinsTest, TheSectorsAreEvenAndThePointerStopsOnTheOneDrawn) {
  std::array<int, 8> seen{};
  date(2026, 6, 1);
  for (int spin = 0; spin < 400; ++spin) {
    // Clearing the day's count keeps all 400 spins on one date; without it the eleventh would be
    // empty and the dereference below invalid.
    store_.setInt("DrawCountToday", 0);
    ++seen[spins_.spin()->sector];
  }
  for (int sector = 0; sector < 8; ++sector) {
    // An even draw gives about 50 spins a sector, so half of that leaves room for chance.
    EXPECT_GT(seen[sector], 25) << "sector " << sector;
    // 1800 is five full turns and a sector takes 45 degrees: sector 3 stops at 1935.
    EXPECT_EQ(TurnableSpins::pointerTurn(sector), 1800 + 45 * sector);
  }
}

TEST_F(TurnableSpinsTest, AClockSetBackKeepsTheSpinsMadeAndADamagedDateStartsADay) {
  date(2026, 6, 2);
  for (int spin = 0; spin < 10; ++spin) spins_.spin();
  nextDay(-1);
  spins_.startDay();
  EXPECT_EQ(spins_.spinsToday(), 10);
  EXPECT_TRUE(log_.contains("before the last spin"));
  EXPECT_FALSE(spins_.spin());
  // The month and day lack their leading zeros, which is enough for the date to count as damaged.
  store_.setString("DrawDate", "2026-6-2");
  spins_.startDay();
  EXPECT_EQ(spins_.spinsToday(), 0);
}

TEST_F(TurnableSpinsTest, DamagedSpinCountsAreBoundedAndPrizesStopAtTheWalletsMost) {
  date(2026, 6, 1);
  store_.setInt("system_prop_1", 2147483647);
  // Both prizes start at the largest int, so whichever sector is drawn, an unchecked addition
  // would overflow.
  store_.setInt("system_prop_2", 2147483647);
  store_.setString("DrawCountSum", "2147483647");
  store_.setString("DrawCountToday", "-5");
  const std::optional<TurnableSpins::Spin> spin = spins_.spin();
  ASSERT_TRUE(spin);
  EXPECT_EQ(spin->spinsEver, 2147483647);
  EXPECT_EQ(flushed("DrawCountToday"), "1");
  EXPECT_EQ(flushed("system_prop_1"), "2147483647");
  EXPECT_EQ(flushed("system_prop_2"), "2147483647");
  EXPECT_TRUE(log_.contains("the damaged value \"-5\" of DrawCountToday reads as 0"));
  // This text must close the day, so it may be read neither as 0, like the negative count, nor as
  // its leading 1.
  store_.setString("DrawCountToday", "1e9");
  EXPECT_FALSE(spins_.canSpin());
}

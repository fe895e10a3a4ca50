/*
 * Checks the rules of the tapping game without its dialog: taps and ticks are fed in by hand, and
 * the count, time left, bar and payout are read back. Time passes only through tick(), so a test
 * decides exactly how many taps fall within the limit.
 */
#include "RewardsFixture.h"
#include "rewards/ClickAwardPlay.h"

namespace {
using ClickAwardPlayTest = RewardsFixture;
}

TEST_F(ClickAwardPlayTest, TapsEarnNotesByBand) {
  struct Case {
    int taps, notes;
  } cases[] = {{0, 0}, {9, 0}, {10, 10}, {14, 10}, {15, 15}, {29, 15}, {30, 30}, {200, 30}};
  for (const Case& c : cases) EXPECT_EQ(ClickAwardPlay::notesFor(c.taps), c.notes) << c.taps << " taps";
}

TEST_F(ClickAwardPlayTest, TheGameEndsOnTheTickAfterTheLimitAndTapsThenCountNoMore) {
  for (int limit : {ClickAwardPlay::kShortLimit, ClickAwardPlay::kLongLimit}) {
    ClickAwardPlay play(limit);
    for (int tick = 1; tick <= limit; ++tick) {
      play.tap();
      ASSERT_FALSE(play.tick()) << "tick " << tick;
    }
    EXPECT_TRUE(play.tick()) << "tick " << limit + 1;
    EXPECT_FALSE(play.tick()) << "the end comes once";
    play.tap();
    EXPECT_EQ(play.taps(), limit);
  }
}

// Six ticks make a tenth, and a started tenth counts in full: after 1 tick 179 / 6 = 29.8 shows as
// 30, after 6 ticks 174 / 6 = 29.
TEST_F(ClickAwardPlayTest, TheTimeLeftCountsDownInTenthsRoundedUp) {
  ClickAwardPlay play(ClickAwardPlay::kShortLimit);
  struct Step {
    int ticks, tenths;
  } steps[] = {{0, 30}, {1, 30}, {6, 29}, {179, 1}, {180, 0}, {181, 0}};
  int ticked = 0;
  for (const Step& step : steps) {
    for (; ticked < step.ticks; ++ticked) play.tick();
    EXPECT_EQ(play.tenthsLeft(), step.tenths) << step.ticks << " ticks";
  }
}

TEST_F(ClickAwardPlayTest, TheLimitIsEither300Or180AndTheBarFillsAt35Taps) {
  int shortPlays = 0;
  for (int i = 0; i < 200; ++i) {
    const ClickAwardPlay play(random_);
    ASSERT_TRUE(play.tickLimit() == 300 || play.tickLimit() == 180);
    shortPlays += play.tickLimit() == 180;
  }
  // An even split gives about 100 short games in 200; the bounds leave 30 either way for chance.
  EXPECT_GT(shortPlays, 70);
  EXPECT_LT(shortPlays, 130);
  ClickAwardPlay play(180);
  for (int tap = 0; tap < 7; ++tap) play.tap();
  EXPECT_FLOAT_EQ(play.percent(), 20.0f);
}

TEST_F(ClickAwardPlayTest, NotesArePaidAndFlushed) {
  store_.setInt("system_prop_1", 5);
  ClickAwardPlay::pay(store_, 15);
  EXPECT_EQ(notes(), 20);
  EXPECT_EQ(flushed("system_prop_1"), "20");
}

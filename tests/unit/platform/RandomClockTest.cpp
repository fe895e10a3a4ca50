/*
 * Checks the random generator against the C library's 48-bit functions, and a clock that can be
 * set and moved by hand.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/Clock.h"
#include "platform/Random.h"

TEST(Random, MatchesTheCLibrarySequence) {
  for (long seed : {0L, 1L, 7L, 123456789L}) {
    gh::Random random(seed);
    srand48(seed);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(random.next(), lrand48()) << "seed " << seed << " draw " << i;
    // The draws above moved the library's shared state, so both sides start again from the seed.
    srand48(seed);
    gh::Random again(seed);
    for (int i = 0; i < 10; ++i) ASSERT_DOUBLE_EQ(again.nextDouble(), drand48());
  }
}

TEST(Random, UniformIntStaysInRange) {
  gh::Random random(3);
  bool seen[5] = {};
  for (int i = 0; i < 1000; ++i) {
    const int value = random.uniformInt(0, 4);
    ASSERT_GE(value, 0);
    ASSERT_LE(value, 4);
    seen[value] = true;
  }
  // With 1000 draws over five values, a missing one would mean that an end of the range is never
  // reached.
  for (bool s : seen) EXPECT_TRUE(s);
  EXPECT_EQ(random.uniformInt(3, 3), 3);
}

TEST(Clock, SetLocalDateAndAdvance) {
  gh::Clock clock;
  ASSERT_TRUE(clock.setLocal(2016, 12, 9, 23, 59, 30));
  gh::LocalDate date = clock.localDate();
  EXPECT_EQ(date.year, 2016);
  EXPECT_EQ(date.month, 12);
  EXPECT_EQ(date.day, 9);
  // From 23:59:30, 31 seconds lead to 00:00:01 on the next day.
  clock.advanceMillis(31 * 1000);
  date = clock.localDate();
  EXPECT_EQ(date.day, 10);
  EXPECT_EQ(date.hour, 0);
  EXPECT_FALSE(clock.setLocal(2016, 13, 1, 0, 0, 0));
}

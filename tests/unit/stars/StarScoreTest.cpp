/*
 * Checks the star game's score formulas at ordinary values and at their limits.
 */
#include <gtest/gtest.h>

#include "games/stars/StarScore.h"

TEST(StarScore, GroupScoreIsFiveTimesTheSquare) {
  const int cases[][2] = {{2, 20}, {3, 45}, {10, 500}, {30, 4500}, {0, 0}};
  for (const auto& c : cases) EXPECT_EQ(gh::groupScore(c[0]), c[1]) << c[0];
}

TEST(StarScore, BonusShrinksToNothingAtTenStarsLeft) {
  // The bonus is 2000 less 20 times the square of the stars left: 7 left give 2000 - 980 = 1020.
  const int cases[][2] = {{0, 2000}, {1, 1980}, {7, 1020}, {9, 380}, {10, 0}, {11, 0}, {100, 0}, {-1, 0}};
  for (const auto& c : cases) EXPECT_EQ(gh::finishingBonus(c[0]), c[1]) << c[0];
}

TEST(StarScore, TargetsStepUpAfterLevelTen) {
  const int cases[][2] = {{1, 1000}, {2, 2500}, {3, 5500}, {10, 23000}, {11, 31000}, {12, 35000}, {0, 1000}};
  for (const auto& c : cases) EXPECT_EQ(gh::getScoreByLevel(c[0]), c[1]) << c[0];
  // The target stops at the largest int instead of overflowing.
  EXPECT_EQ(gh::getScoreByLevel(2000000000), 2147483647);
}

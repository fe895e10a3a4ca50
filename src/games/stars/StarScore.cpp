/*
 * Pure arithmetic for group points, leftover bonuses and level targets, worked in 64 bits and
 * capped at INT_MAX where the result could outgrow an int.
 */
#include "games/stars/StarScore.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace gh {

int groupScore(int groupSize) {
  if (groupSize <= 0) return 0;
  const int64_t n = groupSize;
  return static_cast<int>(std::min<int64_t>(5 * n * n, INT_MAX));
}

int finishingBonus(int starsLeft) {
  if (starsLeft < 0 || starsLeft > 10) return 0;
  return 2000 - 20 * starsLeft * starsLeft;
}

int getScoreByLevel(int level) {
  if (level <= 1) return 1000;
  if (level == 2) return 2500;
  // Level 10 gives 23000, level 11 below gives 31000.
  if (level <= 10) return 3000 + 2500 * (level - 2);
  const int64_t target = 27000 + 4000 * static_cast<int64_t>(level - 10);
  return static_cast<int>(std::min<int64_t>(target, INT_MAX));
}

}  // namespace gh

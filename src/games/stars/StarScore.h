#pragma once

namespace gh {

// Points for removing a group of n stars: 5 n².
int groupScore(int groupSize);
// Bonus of the endless game for the stars left when a level ends: 2000 - 20 n² up to 10, else 0.
int finishingBonus(int starsLeft);
// The score the running total must reach for an endless-game level to count as passed.
// Levels below 1 get the target of level 1.
int getScoreByLevel(int level);

}  // namespace gh

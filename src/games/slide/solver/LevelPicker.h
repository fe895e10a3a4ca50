#pragma once
#include <vector>

#include "games/slide/solver/PuzzleState.h"

namespace gh {

class Random;

// An unsolved arrangement with its difficulty.
struct LevelCandidate {
  PuzzleState state;
  int difficulty = 0;
};

// Chooses the levels of one grid size from a pool of candidates: the wanted difficulty climbs
// evenly from `easiest` to the pool's hardest, each level takes the unused candidate nearest to it,
// and the chosen ones are ordered by difficulty, so it never drops from one level to the next.
class LevelPicker {
 public:
  static std::vector<LevelCandidate> pick(std::vector<LevelCandidate> pool, int count, int easiest,
                                          Random& random);
};

}  // namespace gh

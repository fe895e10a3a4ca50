#pragma once

namespace gh {

// Plays one level of the level mode on the real board with the bot's placements: the spawn,
// drop chain, landing, clearing and step rules are the game's own.
class ElsfkLevelRun {
 public:
  struct Result {
    bool targetReached = false;  // within the step budget, before the well overflowed
    bool won = false;            // target reached and the score with the step bonus >= one star
    int piecesLanded = 0;
    int score = 0;           // clear points plus 50 per step left
    int planMismatches = 0;  // landings that did not end where the search said (must stay 0)
  };

  // The board's type queue is seeded from the clock, which the run sets from `seed`.
  static Result play(int level, long seed);
};

}  // namespace gh

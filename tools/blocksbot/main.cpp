// blocksbot: plays the level mode's levels with the bot and prints a table of win rates.
//   blocksbot [--seeds N] [--first L] [--last L]
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "games/blocks/ElsfkDefine.h"
#include "games/blocks/bot/ElsfkLevelRun.h"

int main(int argc, char** argv) {
  int seeds = 20;
  int first = 1;
  int last = gh::ElsfkDefine::kLevelCount;
  for (int i = 1; i + 1 < argc; i += 2) {
    const int value = std::atoi(argv[i + 1]);
    if (!std::strcmp(argv[i], "--seeds"))
      seeds = value;
    else if (!std::strcmp(argv[i], "--first"))
      first = value;
    else if (!std::strcmp(argv[i], "--last"))
      last = value;
    else {
      std::fprintf(stderr, "usage: blocksbot [--seeds N] [--first L] [--last L]\n");
      return 2;
    }
  }
  std::printf(
      "| Level | Kind | Steps | Target | Won | Target reached | First winning seed | Mean pieces (won) |\n");
  std::printf("|---|---|---|---|---|---|---|---|\n");
  int levelsNeverWon = 0;
  for (int level = first; level <= last; ++level) {
    const auto info = gh::ElsfkDefine::getInstance().levelInfo(level);
    // A level without info ends the whole run with status 2; the rows already printed stay.
    if (!info) return 2;
    int won = 0, reached = 0, firstWin = -1, pieces = 0, mismatches = 0;
    for (long seed = 1; seed <= seeds; ++seed) {
      const gh::ElsfkLevelRun::Result result = gh::ElsfkLevelRun::play(level, seed);
      mismatches += result.planMismatches;
      // Counted before the test for a win, so the two columns can differ: a run may reach the
      // target and still not win.
      if (result.targetReached) ++reached;
      if (!result.won) continue;
      ++won;
      pieces += result.piecesLanded;
      // Seeds go upwards from 1, so the first win seen is the smallest winning seed; -1 means none
      // and prints as a dash.
      if (firstWin < 0) firstWin = static_cast<int>(seed);
    }
    if (won == 0) ++levelsNeverWon;
    // The mean covers won runs only and divides whole numbers: 125 pieces over 4 wins print as 31.
    // The test of won keeps the division from running with zero.
    std::printf("| %d | %s | %d | %d | %d/%d | %d/%d | %s | %s |%s\n", level,
                info->rowsKind ? "rows" : "special", info->steps, info->target, won, seeds, reached, seeds,
                firstWin < 0 ? "-" : std::to_string(firstWin).c_str(),
                won ? std::to_string(pieces / won).c_str() : "-", mismatches ? " plan mismatch!" : "");
    std::fflush(stdout);
  }
  std::printf("\nLevels never won: %d\n", levelsNeverWon);
  // Status 0 needs at least one win in every level played.
  return levelsNeverWon == 0 ? 0 : 1;
}

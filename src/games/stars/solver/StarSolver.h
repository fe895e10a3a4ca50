#pragma once
#include <cstdint>
#include <vector>

#include "games/stars/StarLayouts.h"
#include "platform/Random.h"

namespace gh {

// One tap of a solution: the cell tapped on the board as it stands at that moment.
struct StarTap {
  int column = 0;
  int row = 0;
};

enum class StarVerdict { Clearable, NotClearable, Unknown };

struct StarSolution {
  StarVerdict verdict = StarVerdict::Unknown;
  std::vector<StarTap> taps;  // the clearing taps when clearable
  uint64_t nodes = 0;         // boards searched
};

// Decides whether a layout can be cleared completely with groups of three or more, as the level
// game plays: a depth-first search over removals with a table of boards already shown dead.
// A colour with one or two stars left can never go, which cuts most dead branches early.
class StarSolver {
 public:
  // Gives up with Unknown after this many boards (0: no limit).
  explicit StarSolver(uint64_t nodeLimit = 0) : nodeLimit_(nodeLimit) {}
  StarSolution solve(const StarLayout& layout);

 private:
  uint64_t nodeLimit_;
};

// How random play fares on a layout: each playout taps a random group of three or more until none
// is left. The stars left at the end measure how hard the layout is.
struct StarPlayouts {
  int cleared = 0;
  double meanLeft = 0;
};
StarPlayouts starRandomPlayouts(const StarLayout& layout, int count, long seed);

// A fingerprint of a layout's 100 values (FNV-1a), so a stored verdict can tell when the layout
// it was made for has changed.
uint32_t starLayoutFingerprint(const StarLayout& layout);

}  // namespace gh

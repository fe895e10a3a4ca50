#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "games/stars/solver/StarSolver.h"

namespace gh {

// One stored verdict: the level, the fingerprint of the layout it was made for, and the outcome.
struct StarVerdictLine {
  int level = 0;
  uint32_t fingerprint = 0;
  StarSolution solution;
};

// The solver's verdicts as text, one line a level:
//   level 3 clearable 9f0c2a11 nodes 40 taps 0,0 4,2 ...
//   level 1 not-clearable 5e77aa01 nodes 1234
class StarVerdicts {
 public:
  static constexpr const char* kHeader =
      "# Written by starsolver: whether each level layout can be cleared with groups of three or more.\n"
      "# level, verdict, layout fingerprint, boards searched, and the clearing taps (column,row).\n";

  static std::string format(const StarVerdictLine& line);
  // Lines that are blank or start with '#' are skipped; nothing when any other line is malformed.
  static std::optional<std::vector<StarVerdictLine>> parse(const std::string& text);
};

}  // namespace gh

#pragma once
#include <cstdint>
#include <vector>

#include "games/slide/solver/PuzzleState.h"

namespace gh {

// The optimal single-tile move count of every solvable 3 x 3 arrangement, by breadth-first
// search from home over all 181 440 of them.
class EightPuzzleTable {
 public:
  EightPuzzleTable();

  int distance(const PuzzleState& state) const;
  // Every solvable arrangement, nearest to home first.
  const std::vector<PuzzleState>& states() const { return states_; }

 private:
  static int rank(const std::vector<uint8_t>& cells);
  std::vector<int8_t> distances_;
  std::vector<PuzzleState> states_;
};

}  // namespace gh

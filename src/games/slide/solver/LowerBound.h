#pragma once
#include "games/slide/solver/PuzzleState.h"

namespace gh {

// Manhattan distance plus linear conflicts: a lower bound on the single-tile moves that solve an
// arrangement, and the difficulty measure of the grids too large to solve optimally.
int manhattanLinearConflict(const PuzzleState& state);

}  // namespace gh

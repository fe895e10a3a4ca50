#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "games/slide/solver/PuzzleState.h"

namespace gh {

// Optimal solver of the 4 x 4 puzzle: iterative-deepening A* on three additive pattern databases
// of five tiles each (a database counts only the moves of its own tiles, so the sum stays a lower
// bound). Building the databases takes a few seconds.
class FifteenSolver {
 public:
  static constexpr int kMostMoves = 80;  // no 4 x 4 arrangement needs more

  FifteenSolver();

  // The fewest single-tile moves that bring a 4 x 4 arrangement home; -1 (and no path) past
  // kMostMoves, for an arrangement that cannot come home.
  int solve(const PuzzleState& state);
  // The moves of the last solve: the cells whose tiles slid into the empty cell, in turn.
  const std::vector<int>& lastPath() const { return path_; }

 private:
  static constexpr int kGroups = 3;
  static constexpr int kGroupTiles = 5;

  void buildDatabase(int group);
  int heuristic() const;
  int groupIndex(int group) const;
  int search(int cost, int bound, int previousBlank);

  std::array<std::array<int, kGroupTiles>, kGroups> groups_;
  std::array<int, 16> groupOf_{};  // tile -> group, -1 for the empty cell
  std::array<std::vector<uint8_t>, kGroups> databases_;

  std::array<int, 16> cells_{};
  std::array<int, 16> where_{};  // tile -> cell
  int blank_ = 15;
  std::vector<int> path_;
};

}  // namespace gh

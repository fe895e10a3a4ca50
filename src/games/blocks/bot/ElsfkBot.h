#pragma once
#include <string>
#include <vector>

#include "games/blocks/ElsfkRowMasks.h"

namespace gh {

class ElsfkBackgroundBoard;

// Chooses where the falling piece goes. Every place it considers is reached from the spawn with
// the real moves (left, right, clockwise rotation with its kicks, one-row drops), so slides and
// tucks under overhangs count; each is scored with the next queued piece placed as well.
class ElsfkBot {
 public:
  struct Well {
    elsfk::RowMasks masks{};
    elsfk::RowMasks specials{};  // special cells (counted when their row is cleared)
  };
  enum class Goal { Rows, Specials };
  struct Placement {
    int col = 0;
    int row = 0;
    int rotation = 0;
    std::string path;  // 'L', 'R', 'U' (rotate), 'D' (drop one row), from the spawn
  };
  struct Landing {
    int rows = 0;
    int specials = 0;
    bool overflow = false;
  };

  explicit ElsfkBot(Goal goal) : goal_(goal) {}

  // The board's cells as the search sees them.
  static Well wellOf(const ElsfkBackgroundBoard& board);

  // The best place for `type` with `nextType` to follow; false when no place is reachable.
  bool choose(const Well& well, int type, int nextType, Placement& best) const;

  // Every resting place reachable from the spawn (column 0, row 20, rotation 0).
  static std::vector<Placement> reachable(int type, const elsfk::RowMasks& masks);
  // Lands a piece on the well as the board does (one run of full rows cleared per landing).
  static Landing land(Well& well, int type, int col, int row, int rotation);

 private:
  double score(const Well& well, int type, const Placement& place, int nextType) const;
  double reward(const Landing& landing, const Well& after) const;
  static double shape(const Well& well);

  Goal goal_;
};

}  // namespace gh

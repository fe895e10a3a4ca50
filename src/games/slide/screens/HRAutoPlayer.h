#pragma once
#include <vector>

#include "games/slide/solver/PuzzleState.h"
#include "kit/AutoPlay.h"

class HRGameLayer;

// The puzzle's bot: plans the solve from the grid on the board (the fewest moves on 3 x 3 and
// 4 x 4, row by row and column by column above) and plays it as swipes, one finger down, a move
// and up, then waits for the tiles to stop. On the small grids every swipe moves one tile, so the
// step count shows the plan's length; above, a swipe slides a whole run of tiles.
class HRAutoPlayer : public AutoPlayer {
 public:
  explicit HRAutoPlayer(HRGameLayer& layer) : layer_(layer) {}
  void chooseInputs(std::vector<AutoPlayInput>& inputs) override;

 private:
  enum class Phase { Ready, Moving, Lifting, Settling };
  void replan(const gh::PuzzleState& now);
  void startSwipe(std::vector<AutoPlayInput>& inputs);

  HRGameLayer& layer_;
  Phase phase_ = Phase::Ready;
  std::vector<int> plan_;  // reading-order cells the empty cell visits, in turn
  size_t next_ = 0;
  gh::PuzzleState expected_{3};  // the arrangement once the swipes so far have slid
  gh::Vec2 start_, end_;
};

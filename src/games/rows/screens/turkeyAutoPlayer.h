#pragma once
#include <vector>

#include "games/rows/turkeyBoard.h"
#include "kit/AutoPlay.h"

namespace gh {
class Node;
}

// The row game's bot. On a board at rest it tries every slide of every block, settles each on a
// copy of the grid (falls and clears, no new row) and plays the one that clears the most rows, else
// the one that leaves the lowest stack, as a real drag: press, one column per frame, release. It
// takes the advert revive and moves past the level-passed popups.
class turkeyAutoPlayer {
 public:
  struct Slide {
    int blockId = 0;
    int row = 0;
    int fromCol = 0;
    int toCol = 0;
    int cleared = 0;
    int height = 0;
  };

  // The best slide on the board as it stands; none (blockId 0) when no block can move.
  static Slide bestSlide(const gh::turkeyBoard& board);

  void choose(const gh::turkeyBoard& board, gh::Node* screen, std::vector<AutoPlayInput>& inputs);

 private:
  enum class Phase { Idle, Pressing, Dragging, Releasing, Tapping };

  bool tapPopupButton(gh::Node* screen, std::vector<AutoPlayInput>& inputs);
  void drag(const gh::turkeyBoard& board, std::vector<AutoPlayInput>& inputs);

  Phase phase_ = Phase::Idle;
  Slide slide_;
  gh::Vec2 tapAt_;
  int lastCol_ = 0;
  int framesWaiting_ = 0;
};

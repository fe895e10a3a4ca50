#pragma once
#include "games/slide/HRGrid.h"
#include "games/slide/HRMoveReport.h"
#include "platform/Geometry.h"

namespace gh {

// One game of the sliding puzzle: the grid on a square board, the step count and the clock.
// The screen passes the touch's points in and animates the reports that come back.
class HRPuzzle {
 public:
  // A swipe must go this many units right or up to count as a right or up move.
  static constexpr float kSwipeBias = 5;

  // `boardOrigin` is the bottom-left corner of the board on the screen, `side` its side.
  HRPuzzle(const HRGrid& grid, Vec2 boardOrigin, float side);

  // Remembers where a touch began; false (the touch is not taken) when it is off the board.
  bool touchBegan(Vec2 point);
  // Turns the touch that began on the board into a slide of the empty cell's row or column.
  HRMoveReport touchEnded(Vec2 point);

  // The one-second clock tick: false, and no time counted, once the level is solved.
  bool updataTime();

  const HRGrid& grid() const { return grid_; }
  float cellSize() const { return side_ / grid_.size(); }
  int seconds() const { return seconds_; }
  int steps() const { return steps_; }
  bool isSolved() const { return solved_; }
  // From 100 s on the clock needs three digits and is shown at half size.
  bool clockIsWide() const { return seconds_ >= 100; }

 private:
  bool onBoard(Vec2 point) const;
  HRCell cellAt(Vec2 point) const;
  HRSlideResult runSlide(HRSlide slide, int distance);

  HRGrid grid_;
  Vec2 origin_;
  float side_;
  Vec2 touchStart_;
  bool touching_ = false;
  int steps_ = 0;
  int seconds_ = 0;
  bool solved_ = false;
};

}  // namespace gh

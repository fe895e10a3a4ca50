/*
 * Turns touches into slides and keeps the step count and clock. touchBegan stores the start point;
 * touchEnded takes the direction from the swipe and the distance from the start cell, runs the
 * slide and reports it. An end without an accepted beginning changes nothing.
 */
#include "games/slide/HRPuzzle.h"

#include <cmath>
#include <cstdlib>

namespace gh {

HRPuzzle::HRPuzzle(const HRGrid& grid, Vec2 boardOrigin, float side)
    : grid_(grid), origin_(boardOrigin), side_(side) {}

bool HRPuzzle::onBoard(Vec2 point) const {
  // The right and top edges count as board, where cellAt can give an index equal to the grid size.
  // That only lengthens the distance, and the slide stops at the edge.
  return point.x >= origin_.x && point.x <= origin_.x + side_ && point.y >= origin_.y &&
         point.y <= origin_.y + side_;
}

HRCell HRPuzzle::cellAt(Vec2 point) const {
  return {static_cast<int>((point.x - origin_.x) / cellSize()),
          static_cast<int>((point.y - origin_.y) / cellSize())};
}

bool HRPuzzle::touchBegan(Vec2 point) {
  touching_ = onBoard(point);
  if (touching_) touchStart_ = point;
  return touching_;
}

HRSlideResult HRPuzzle::runSlide(HRSlide slide, int distance) {
  switch (slide) {
    case HRSlide::kDown:
      return grid_.downColAdd(distance);
    case HRSlide::kUp:
      return grid_.upColAdd(distance);
    case HRSlide::kLeft:
      return grid_.leftRowAdd(distance);
    case HRSlide::kRight:
      return grid_.rightRowAdd(distance);
  }
  return kSlideNone;
}

HRMoveReport HRPuzzle::touchEnded(Vec2 point) {
  HRMoveReport report;
  if (!touching_) return report;
  touching_ = false;
  report.handled = true;

  const HRCell touched = cellAt(touchStart_);
  const HRCell empty = grid_.emptyCell();
  const float dx = touchStart_.x - point.x;
  const float dy = touchStart_.y - point.y;
  // A touch that did not move counts no step; a swipe counts one even when nothing moves.
  if (std::fabs(dx) != std::fabs(dy)) {
    ++steps_;
    report.stepCounted = true;
  }
  report.steps = steps_;
  if (std::fabs(dx) > std::fabs(dy)) {
    // dx is start minus end, so a swipe to the left is positive. Moving 3 units right gives -3 + 5
    // = 2, still left; 5 units right gives 0 and reads as right.
    report.slide = dx + kSwipeBias > 0 ? HRSlide::kLeft : HRSlide::kRight;
    report.distance = std::abs(touched.column - empty.column);
  } else {
    // Equal dx and dy land here too: a tap has dy = 0 and reads as down, so it can move tiles
    // without counting a step.
    report.slide = dy + kSwipeBias > 0 ? HRSlide::kDown : HRSlide::kUp;
    report.distance = std::abs(touched.row - empty.row);
  }

  report.result = runSlide(report.slide, report.distance);
  // Copied, because the next slide clears the grid's list.
  report.moves = grid_.lastMoves();
  if (report.result == kSlideMoved) report.sound = "music/move.wav";
  if (report.result == kSlideHome) report.sound = "music/true.mp3";
  // Touches still work after the solve until the win dialog shows; only the first solve counts.
  if (!solved_ && grid_.hadOver()) {
    solved_ = true;
    report.solved = true;
  }
  return report;
}

bool HRPuzzle::updataTime() {
  if (solved_) return false;
  ++seconds_;
  return true;
}

}  // namespace gh

#include "games/slide/screens/HRAutoPlayer.h"

#include "games/slide/screens/HRGameLayer.h"
#include "games/slide/solver/SlidePlanner.h"

namespace {
constexpr float kSwipeLength = 40;

// Where the tiles of a run go when the empty cell steps by DELTA in reading order.
gh::Vec2 slideDirection(int delta, int n) {
  if (delta == 1) return {-1, 0};
  if (delta == -1) return {1, 0};
  if (delta == n) return {0, 1};  // the empty cell goes down, the tiles below it up
  return {0, -1};
}
}  // namespace

void HRAutoPlayer::chooseInputs(std::vector<AutoPlayInput>& inputs) {
  switch (phase_) {
    case Phase::Ready:
      if (layer_.takesSwipes()) startSwipe(inputs);
      return;
    case Phase::Moving:
      inputs.push_back(
          AutoPlayInput::touch(gh::TouchPhase::Moved, {(start_.x + end_.x) / 2, (start_.y + end_.y) / 2}));
      phase_ = Phase::Lifting;
      return;
    case Phase::Lifting:
      inputs.push_back(AutoPlayInput::touch(gh::TouchPhase::Ended, end_));
      phase_ = Phase::Settling;
      return;
    case Phase::Settling:  // the release is delivered this frame; the slide starts with it
      phase_ = Phase::Ready;
      return;
  }
}

void HRAutoPlayer::replan(const gh::PuzzleState& now) {
  plan_ = gh::SlidePlanner::solve(now);
  next_ = 0;
  expected_ = now;
}

void HRAutoPlayer::startSwipe(std::vector<AutoPlayInput>& inputs) {
  const gh::PuzzleState now = gh::SlidePlanner::stateOf(layer_.puzzle()->grid());
  if (now.cells() != expected_.cells() || next_ >= plan_.size()) replan(now);
  if (next_ >= plan_.size()) return;
  const int n = now.size();
  const int delta = plan_[next_] - now.blank();
  // Small grids go one tile per swipe, so the steps count the plan's moves.
  size_t run = 1;
  if (n > gh::SlidePlanner::kLargestOptimal) {
    while (next_ + run < plan_.size() && plan_[next_ + run] - plan_[next_ + run - 1] == delta) ++run;
  }
  for (size_t i = 0; i < run; ++i) expected_.slideInto(plan_[next_ + i]);
  next_ += run;
  start_ = layer_.cellCentre(gh::SlidePlanner::cellOf(n, expected_.blank()));
  const gh::Vec2 direction = slideDirection(delta, n);
  end_ = {start_.x + direction.x * kSwipeLength, start_.y + direction.y * kSwipeLength};
  inputs.push_back(AutoPlayInput::touch(gh::TouchPhase::Began, start_));
  phase_ = Phase::Moving;
}

/*
 * Keeps an action's clock: startWithTarget resets it, and step adds dt before passing the
 * resulting progress to update.
 */
#include "platform/Action.h"

#include <algorithm>

namespace gh {

void Action::startWithTarget(Node* target) {
  target_ = target;
  elapsed_ = 0;
  stepped_ = false;
}

void Action::step(float dt) {
  stepped_ = true;
  elapsed_ += dt;
  update(progress());
}

void Action::stop() { target_ = nullptr; }

bool Action::isDone() const {
  // With no duration, elapsed time says nothing, so the action is done only once it has been
  // stepped.
  if (duration_ <= 0) return stepped_;
  return elapsed_ + kTimeEpsilon >= duration_;
}

double Action::overshoot() const { return std::max(0.0, elapsed_ - duration_); }

float Action::progress() const {
  if (duration_ <= 0 || elapsed_ + kTimeEpsilon >= duration_) return 1.0f;
  return static_cast<float>(std::max(0.0, elapsed_ / duration_));
}

}  // namespace gh

/*
 * Counts down the chain's single wait. When it ends the phase stays as it was, so the caller can
 * read which step is due before stopping or restarting the chain.
 */
#include "games/blocks/ElsfkDropChain.h"

#include <algorithm>

namespace gh {

void ElsfkDropChain::fall(float interval) { start(Phase::Falling, std::max(interval, kShortestWait)); }

bool ElsfkDropChain::spend(float& seconds) {
  if (phase_ == Phase::Stopped) return false;
  if (seconds < waitLeft_) {
    waitLeft_ -= seconds;
    seconds = 0.0f;
    return false;
  }
  seconds -= waitLeft_;
  waitLeft_ = 0.0f;
  return true;
}

void ElsfkDropChain::start(Phase phase, float wait) {
  phase_ = phase;
  waitLeft_ = wait;
}

}  // namespace gh

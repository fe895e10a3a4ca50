/*
 * Turns an action's progress into a frame index that counts through the loops, and gives the
 * sprite a new frame only when that index changes. Starting looks up the sprite and remembers its
 * frame; stopping may put that frame back.
 */
#include "platform/Animate.h"

#include <algorithm>
#include <cmath>

#include "platform/Sprite.h"

namespace gh {

Animate::Animate(Ptr<Animation> animation)
    : Action(animation->getDuration()), animation_(std::move(animation)) {}

Ptr<Animate> Animate::create(Ptr<Animation> animation) {
  if (!animation) return nullptr;
  return Ptr<Animate>(new Animate(std::move(animation)));
}

Ptr<Action> Animate::clone() const { return create(animation_); }

void Animate::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  sprite_ = dynamic_cast<Sprite*>(target);
  original_ = sprite_ ? sprite_->getSpriteFrame() : nullptr;
  // Matches no index, so the first update sets a frame even when that is frame 0.
  shown_ = -1;
}

void Animate::update(float t) {
  const auto& frames = animation_->getFrames();
  if (!sprite_ || frames.empty()) return;
  const long total = static_cast<long>(frames.size() * animation_->getLoops());
  // Zero loops leave nothing to show, and the clamp needs an upper bound of at least 0.
  if (total == 0) return;
  // A little slack so that k frames of delay d show frame k at time k x d despite float sums.
  const long index =
      std::clamp(static_cast<long>(std::floor(t * static_cast<float>(total) + 1e-4f)), 0L, total - 1);
  if (index == shown_) return;
  shown_ = index;
  // With 4 frames and 2 loops, t = 0.75 gives index 6, which shows frame 2.
  sprite_->setSpriteFrame(frames[static_cast<size_t>(index) % frames.size()]);
}

void Animate::stop() {
  if (sprite_ && animation_->getRestoreOriginalFrame() && original_) sprite_->setSpriteFrame(original_);
  sprite_ = nullptr;
  original_ = nullptr;
  Action::stop();
}

}  // namespace gh

/*
 * Fills an animation's frame list, dropping null frames passed to create and files that give no
 * frame, so that they add nothing to the duration.
 */
#include "platform/Animation.h"

namespace gh {

Ptr<Animation> Animation::create(std::vector<Ptr<SpriteFrame>> frames, float delayPerUnit, unsigned loops) {
  Ptr<Animation> animation = make<Animation>();
  for (auto& frame : frames)
    if (frame) animation->frames_.push_back(std::move(frame));
  // A negative delay becomes 0.
  animation->delayPerUnit_ = delayPerUnit < 0 ? 0 : delayPerUnit;
  animation->loops_ = loops;
  return animation;
}

void Animation::addSpriteFrameWithFile(const std::string& assetPath) {
  if (Ptr<SpriteFrame> frame = SpriteFrame::create(assetPath)) frames_.push_back(std::move(frame));
}

}  // namespace gh

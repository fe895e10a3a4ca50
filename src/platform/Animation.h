#pragma once
#include <vector>

#include "platform/Ptr.h"
#include "platform/Ref.h"
#include "platform/SpriteFrame.h"

namespace gh {

// Frames shown one after another, each for delayPerUnit seconds, `loops` times.
class Animation : public Ref {
 public:
  static Ptr<Animation> create(std::vector<Ptr<SpriteFrame>> frames, float delayPerUnit, unsigned loops = 1);

  void addSpriteFrame(Ptr<SpriteFrame> frame) { frames_.push_back(std::move(frame)); }
  void addSpriteFrameWithFile(const std::string& assetPath);
  const std::vector<Ptr<SpriteFrame>>& getFrames() const { return frames_; }
  void setDelayPerUnit(float delay) { delayPerUnit_ = delay; }
  float getDelayPerUnit() const { return delayPerUnit_; }
  void setLoops(unsigned loops) { loops_ = loops; }
  unsigned getLoops() const { return loops_; }
  // When true, Animate puts the sprite's frame from before the animation back at the end.
  void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
  bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
  float getDuration() const { return delayPerUnit_ * static_cast<float>(frames_.size() * loops_); }

 private:
  std::vector<Ptr<SpriteFrame>> frames_;
  float delayPerUnit_ = 0;
  unsigned loops_ = 1;
  bool restoreOriginalFrame_ = false;
};

}  // namespace gh

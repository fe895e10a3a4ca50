#pragma once
#include "platform/Node.h"
#include "platform/Sprite.h"

namespace gh {

// A horizontal bar filled from left to right: draws the left `percentage` % of its sprite's picture.
// Content size = the sprite's size; anchor 0.5, 0.5.
class ProgressTimer : public Node {
 public:
  static Ptr<ProgressTimer> create(Ptr<Sprite> sprite);
  ProgressTimer();

  // Clamped to 0..100.
  void setPercentage(float percentage);
  float getPercentage() const { return percentage_; }
  void setSprite(Ptr<Sprite> sprite);
  Sprite* getSprite() const { return sprite_.get(); }

  void draw(Renderer& renderer, const Affine& transform) override;

 private:
  Ptr<Sprite> sprite_;
  float percentage_ = 0;
};

}  // namespace gh

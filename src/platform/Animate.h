#pragma once
#include "platform/Action.h"
#include "platform/Animation.h"

namespace gh {

class Sprite;

// Plays an Animation on a Sprite target (other targets are left alone): frame i shows from
// i x delay on.
class Animate : public Action {
 public:
  static Ptr<Animate> create(Ptr<Animation> animation);
  Ptr<Action> clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;
  Animation* getAnimation() const { return animation_.get(); }

 private:
  explicit Animate(Ptr<Animation> animation);
  Ptr<Animation> animation_;
  Ptr<SpriteFrame> original_;
  Sprite* sprite_ = nullptr;
  long shown_ = -1;
};

}  // namespace gh

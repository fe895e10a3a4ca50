#pragma once
#include "platform/Ptr.h"
#include "platform/Ref.h"

namespace gh {

class Node;

// Base of every action. An action runs on one target node; each frame the action manager calls
// step(dt). Elapsed time grows by dt from the first frame after runAction; an action of duration d
// is done on the first frame where elapsed reaches d (update(1) is applied then). Instant actions
// (duration 0) act on their first step. Composite actions start their parts when reached and pass
// unused time on, so a sequence runs every instant action reached within one frame.
class Action : public Ref {
 public:
  static constexpr int kInvalidTag = -1;
  // Small tolerance so that d / dt frames of a float dt reach d.
  static constexpr double kTimeEpsilon = 1e-6;

  virtual Ptr<Action> clone() const = 0;

  virtual void startWithTarget(Node* target);
  virtual void step(float dt);
  // Applies progress t (0..1, eases may leave that range) to the target.
  virtual void update(float t) = 0;
  virtual void stop();
  virtual bool isDone() const;

  float getDuration() const { return duration_; }
  // Time given beyond the duration, handed on by composites.
  double overshoot() const;
  double getElapsed() const { return elapsed_; }
  Node* getTarget() const { return target_; }
  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }

 protected:
  explicit Action(float duration = 0) : duration_(duration < 0 ? 0 : duration) {}
  // Progress for the current elapsed time.
  float progress() const;

  float duration_;
  double elapsed_ = 0;
  Node* target_ = nullptr;
  bool stepped_ = false;
  int tag_ = kInvalidTag;
};

}  // namespace gh

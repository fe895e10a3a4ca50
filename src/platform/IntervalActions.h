/*
 * Most types come in pairs: one takes an end value and the other a change relative to where the
 * node stands when the action starts. The constructors store only what was asked for,
 * startWithTarget adds what depends on the node, and update applies the blend for a given
 * progress. ScaleBy, BezierTo and the two plain fades reuse a base class's update and alter only
 * its inputs. DelayTime has no effect on the node and merely takes up time.
 */
#pragma once
#include <vector>

#include "platform/Action.h"
#include "platform/Renderer.h"

// Actions with a duration that change one property of their target over time.
namespace gh {

// Writes the position outright from start_ and end_, so a move made by others during the run is
// overwritten at the next update.
class MoveTo : public Action {
 public:
  static Ptr<MoveTo> create(float duration, const Vec2& position);
  Ptr<Action> clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  MoveTo(float duration, const Vec2& position) : Action(duration), end_(position) {}
  // start_ has no meaning until startWithTarget has read the node.
  Vec2 start_, end_;
};

// Moves by a delta; several at once add up, and moves made meanwhile by others are kept.
class MoveBy : public Action {
 public:
  static Ptr<MoveBy> create(float duration, const Vec2& delta);
  Ptr<Action> clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  MoveBy(float duration, const Vec2& delta) : Action(duration), delta_(delta) {}
  // previous_ is the position this action wrote last; comparing it with the node's current one
  // shows what others have moved.
  Vec2 delta_, start_, previous_;
};

class ScaleTo : public Action {
 public:
  static Ptr<ScaleTo> create(float duration, float scale) { return create(duration, scale, scale); }
  static Ptr<ScaleTo> create(float duration, float scaleX, float scaleY);
  Ptr<Action> clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  ScaleTo(float duration, float sx, float sy) : Action(duration), endX_(sx), endY_(sy) {}
  // The end values are open to subclasses because ScaleBy replaces them at each start.
  float startX_ = 1, startY_ = 1, endX_, endY_;
};

// Multiplies the scale.
class ScaleBy : public ScaleTo {
 public:
  static Ptr<ScaleBy> create(float duration, float scale) { return create(duration, scale, scale); }
  static Ptr<ScaleBy> create(float duration, float scaleX, float scaleY);
  Ptr<Action> clone() const override;
  void startWithTarget(Node* target) override;

 private:
  ScaleBy(float duration, float sx, float sy) : ScaleTo(duration, sx, sy), byX_(sx), byY_(sy) {}
  // The factors are kept apart from endX_ and endY_, which become absolute scales once the action
  // starts; clone needs the factors.
  float byX_, byY_;
};

// Turns to an angle the short way round.
class RotateTo : public Action {
 public:
  static Ptr<RotateTo> create(float duration, float degrees);
  Ptr<Action> clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  RotateTo(float duration, float degrees) : Action(duration), end_(degrees) {}
  // diff_ is the signed turn from start_, chosen at the start of a run, so the final angle may
  // differ from end_ by a full turn.
  float start_ = 0, end_, diff_ = 0;
};

// Turns by the exact amount given, in the direction of its sign, with no search for a shorter way.
class RotateBy : public Action {
 public:
  static Ptr<RotateBy> create(float duration, float degrees);
  Ptr<Action> clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  RotateBy(float duration, float degrees) : Action(duration), by_(degrees) {}
  float start_ = 0, by_;
};

// Starts from the node's opacity at that moment, so a fade that follows an interrupted one goes on
// without a jump.
class FadeTo : public Action {
 public:
  static Ptr<FadeTo> create(float duration, uint8_t opacity);
  Ptr<Action> clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  FadeTo(float duration, uint8_t opacity) : Action(duration), end_(opacity) {}
  uint8_t start_ = 255, end_;
};

// Fades to 255 from the present opacity, not from 0. A node that is already opaque shows no
// change, so set its opacity to 0 first for a visible fade.
class FadeIn : public FadeTo {
 public:
  static Ptr<FadeIn> create(float duration);
  Ptr<Action> clone() const override;

 private:
  explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

// Ends at opacity 0 but leaves the visible flag alone, so Show does not bring the node back.
class FadeOut : public FadeTo {
 public:
  static Ptr<FadeOut> create(float duration);
  Ptr<Action> clone() const override;

 private:
  explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

class TintTo : public Action {
 public:
  static Ptr<TintTo> create(float duration, uint8_t red, uint8_t green, uint8_t blue);
  Ptr<Action> clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  TintTo(float duration, Color3B color) : Action(duration), end_(color) {}
  // Both ends are plain channel values; start_ stays white until the action reads the node's
  // colour.
  Color3B start_, end_;
};

// Toggles visibility `times` times over the duration; the original visibility comes back at the end.
class Blink : public Action {
 public:
  static Ptr<Blink> create(float duration, int times);
  Ptr<Action> clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;

 private:
  // At least one blink is forced because update divides by times_.
  Blink(float duration, int times) : Action(duration), times_(times < 1 ? 1 : times) {}
  int times_;
  // Saved at the start and written back by stop, so a node that was hidden before the blink is
  // hidden again after it.
  bool originalVisible_ = true;
};

// The same three points serve both path actions: BezierBy reads them as offsets from the start,
// BezierTo as absolute positions.
struct BezierConfig {
  Vec2 controlPoint1;
  Vec2 controlPoint2;
  Vec2 endPosition;
};

// A cubic Bezier path relative to the start position (stacks like MoveBy).
class BezierBy : public Action {
 public:
  static Ptr<BezierBy> create(float duration, const BezierConfig& config);
  Ptr<Action> clone() const override;
  void startWithTarget(Node* target) override;
  void update(float t) override;

 protected:
  BezierBy(float duration, const BezierConfig& config) : Action(duration), config_(config) {}
  // Always offsets by the time update reads it; BezierTo overwrites it at the start to keep this
  // true.
  BezierConfig config_;
  Vec2 start_, previous_;
};

// A cubic Bezier path to absolute points.
class BezierTo : public BezierBy {
 public:
  static Ptr<BezierTo> create(float duration, const BezierConfig& config);
  Ptr<Action> clone() const override;
  void startWithTarget(Node* target) override;

 private:
  // The base gets the absolute points only as a placeholder until startWithTarget converts them.
  BezierTo(float duration, const BezierConfig& config) : BezierBy(duration, config), absolute_(config) {}
  BezierConfig absolute_;
};

// The empty update leaves the node untouched, which makes this a plain pause between other
// actions.
class DelayTime : public Action {
 public:
  static Ptr<DelayTime> create(float duration);
  Ptr<Action> clone() const override;
  void update(float) override {}

 private:
  explicit DelayTime(float duration) : Action(duration) {}
};

}  // namespace gh

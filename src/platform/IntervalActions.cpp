/*
 * Turns a progress value t into a property of the target node. startWithTarget reads the node's
 * present state as the starting point, and update then computes the new value from that start and
 * t, so startWithTarget has to come before the first update. The position actions that work by an
 * offset also reread the node on each update to take in outside moves. Clones are made from the
 * creation arguments, never from the state of a run.
 */
#include "platform/IntervalActions.h"

#include <algorithm>
#include <cmath>

#include "platform/Node.h"

namespace gh {

namespace {
// Gives a at t = 0 and b at t = 1. t is not clamped, so a value outside 0..1 goes past the ends.
Vec2 lerp(const Vec2& a, const Vec2& b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
float lerp(float a, float b, float t) { return a + (b - a) * t; }
// Rounds to the nearest step, then clamps before narrowing. From 0 to 255 at t = 1.2 the sum is
// 306, which becomes 255; a bare cast would wrap it to 50.
uint8_t lerpChannel(uint8_t a, uint8_t b, float t) {
  return static_cast<uint8_t>(std::clamp(std::lround(lerp(a, b, t)), 0L, 255L));
}
// One coordinate of a cubic Bezier curve. The four weights add up to 1; at t = 0.5 they are 1/8,
// 3/8, 3/8 and 1/8.
float bezierAt(float a, float b, float c, float d, float t) {
  const float u = 1 - t;
  return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}
}  // namespace

Ptr<MoveTo> MoveTo::create(float duration, const Vec2& position) {
  return Ptr<MoveTo>(new MoveTo(duration, position));
}
Ptr<Action> MoveTo::clone() const { return create(duration_, end_); }
void MoveTo::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  // Read at the start of the run, not in create, so the move begins wherever earlier actions have
  // left the node.
  start_ = target->getPosition();
}
void MoveTo::update(float t) { target_->setPosition(lerp(start_, end_, t)); }

Ptr<MoveBy> MoveBy::create(float duration, const Vec2& delta) {
  return Ptr<MoveBy>(new MoveBy(duration, delta));
}
Ptr<Action> MoveBy::clone() const { return create(duration_, delta_); }
void MoveBy::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  start_ = previous_ = target->getPosition();
}
void MoveBy::update(float t) {
  const Vec2 current = target_->getPosition();
  // Any gap between the node's position and the one written last came from someone else, so the
  // start shifts by it. With start 0 and delta 100, t = 0.5 writes 50; if another move makes that
  // 60, t = 0.6 shifts the start to 10 and writes 70.
  start_ = {start_.x + current.x - previous_.x, start_.y + current.y - previous_.y};
  previous_ = {start_.x + delta_.x * t, start_.y + delta_.y * t};
  target_->setPosition(previous_);
}

Ptr<ScaleTo> ScaleTo::create(float duration, float scaleX, float scaleY) {
  return Ptr<ScaleTo>(new ScaleTo(duration, scaleX, scaleY));
}
Ptr<Action> ScaleTo::clone() const { return create(duration_, endX_, endY_); }
void ScaleTo::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  startX_ = target->getScaleX();
  startY_ = target->getScaleY();
}
void ScaleTo::update(float t) { target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t)); }

Ptr<ScaleBy> ScaleBy::create(float duration, float scaleX, float scaleY) {
  return Ptr<ScaleBy>(new ScaleBy(duration, scaleX, scaleY));
}
Ptr<Action> ScaleBy::clone() const { return create(duration_, byX_, byY_); }
void ScaleBy::startWithTarget(Node* target) {
  // The base call must come first, as it fills in the start scales multiplied below. The end is
  // worked out anew on each start: a node at scale 2 with factor 1.5 ends at 3, and a second run
  // ends at 4.5.
  ScaleTo::startWithTarget(target);
  endX_ = startX_ * byX_;
  endY_ = startY_ * byY_;
}

Ptr<RotateTo> RotateTo::create(float duration, float degrees) {
  return Ptr<RotateTo>(new RotateTo(duration, degrees));
}
Ptr<Action> RotateTo::clone() const { return create(duration_, end_); }
void RotateTo::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  // fmod drops whole turns but keeps the sign. From 350 to 10 the difference is -340, which
  // becomes +20, so the node turns on to 370 rather than back. One correction is enough to bring
  // diff_ into -180..180 when end_ is itself in that range.
  start_ = std::fmod(target->getRotation(), 360.0f);
  diff_ = end_ - start_;
  if (diff_ > 180) diff_ -= 360;
  if (diff_ < -180) diff_ += 360;
}
void RotateTo::update(float t) { target_->setRotation(start_ + diff_ * t); }

Ptr<RotateBy> RotateBy::create(float duration, float degrees) {
  return Ptr<RotateBy>(new RotateBy(duration, degrees));
}
Ptr<Action> RotateBy::clone() const { return create(duration_, by_); }
void RotateBy::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  start_ = target->getRotation();
}
// The angle is not wrapped, so a turn by 720 makes two full rounds.
void RotateBy::update(float t) { target_->setRotation(start_ + by_ * t); }

Ptr<FadeTo> FadeTo::create(float duration, uint8_t opacity) {
  return Ptr<FadeTo>(new FadeTo(duration, opacity));
}
Ptr<Action> FadeTo::clone() const { return create(duration_, end_); }
void FadeTo::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  start_ = target->getOpacity();
}
void FadeTo::update(float t) { target_->setOpacity(lerpChannel(start_, end_, t)); }

Ptr<FadeIn> FadeIn::create(float duration) { return Ptr<FadeIn>(new FadeIn(duration)); }
Ptr<Action> FadeIn::clone() const { return create(duration_); }
Ptr<FadeOut> FadeOut::create(float duration) { return Ptr<FadeOut>(new FadeOut(duration)); }
Ptr<Action> FadeOut::clone() const { return create(duration_); }

Ptr<TintTo> TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
  return Ptr<TintTo>(new TintTo(duration, Color3B{red, green, blue}));
}
Ptr<Action> TintTo::clone() const { return create(duration_, end_.r, end_.g, end_.b); }
void TintTo::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  start_ = target->getColor();
}
void TintTo::update(float t) {
  target_->setColor(
      {lerpChannel(start_.r, end_.r, t), lerpChannel(start_.g, end_.g, t), lerpChannel(start_.b, end_.b, t)});
}

Ptr<Blink> Blink::create(float duration, int times) { return Ptr<Blink>(new Blink(duration, times)); }
Ptr<Action> Blink::clone() const { return create(duration_, times_); }
void Blink::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  originalVisible_ = target->isVisible();
}
void Blink::update(float t) {
  const float slice = 1.0f / static_cast<float>(times_);
  // Each slice is hidden in its first half and visible in its second. With times_ = 2 a slice is
  // 0.5, so the node is hidden up to t = 0.25 and visible after it until 0.5. The last update may
  // leave it hidden, which is why stop restores the visibility.
  target_->setVisible(std::fmod(t, slice) > slice / 2);
}
void Blink::stop() {
  // Restores before the base class stops, while the action still has the node it blinked.
  if (target_) target_->setVisible(originalVisible_);
  Action::stop();
}

Ptr<BezierBy> BezierBy::create(float duration, const BezierConfig& config) {
  return Ptr<BezierBy>(new BezierBy(duration, config));
}
Ptr<Action> BezierBy::clone() const { return create(duration_, config_); }
void BezierBy::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  start_ = previous_ = target->getPosition();
}
void BezierBy::update(float t) {
  // The curve's first point is 0 because the result is an offset from start_, added below after
  // the same correction for outside moves as in MoveBy.
  const float x = bezierAt(0, config_.controlPoint1.x, config_.controlPoint2.x, config_.endPosition.x, t);
  const float y = bezierAt(0, config_.controlPoint1.y, config_.controlPoint2.y, config_.endPosition.y, t);
  const Vec2 current = target_->getPosition();
  start_ = {start_.x + current.x - previous_.x, start_.y + current.y - previous_.y};
  previous_ = {start_.x + x, start_.y + y};
  target_->setPosition(previous_);
}

Ptr<BezierTo> BezierTo::create(float duration, const BezierConfig& config) {
  return Ptr<BezierTo>(new BezierTo(duration, config));
}
// Copies the absolute points; config_ holds offsets from one particular start once the action has
// run.
Ptr<Action> BezierTo::clone() const { return create(duration_, absolute_); }
void BezierTo::startWithTarget(Node* target) {
  // Sets start_, which the lambda below subtracts. From (100, 50) to the absolute end (300, 50)
  // the offset is (200, 0). Deriving config_ from absolute_ on every start keeps a second run from
  // subtracting twice.
  BezierBy::startWithTarget(target);
  const auto relative = [this](const Vec2& p) { return Vec2{p.x - start_.x, p.y - start_.y}; };
  config_ = {relative(absolute_.controlPoint1), relative(absolute_.controlPoint2),
             relative(absolute_.endPosition)};
}

Ptr<DelayTime> DelayTime::create(float duration) { return Ptr<DelayTime>(new DelayTime(duration)); }
Ptr<Action> DelayTime::clone() const { return create(duration_); }

}  // namespace gh

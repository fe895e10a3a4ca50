/*
 * Reshapes the progress of an inner action. A start, update or stop on an ease is passed on to the
 * inner action, and update first runs the progress through the ease() of the concrete class. The
 * macros stamp out create() and clone() for the curves, so mainly the formulas are written by
 * hand. Clones copy the inner action too, so two eases never share one through clone().
 */
#include "platform/EaseActions.h"

#include <cmath>
#include <numbers>

namespace gh {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;

// Four parabolas with their low points at 0, 0.75, 0.9375 and 0.984375. They meet at 1: for t = 2
// / 2.75 the second gives 7.5625 * (0.5 / 2.75)^2 + 0.75 = 0.25 + 0.75 = 1.
float bounceTime(float t) {
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}
}  // namespace

// The base is initialised before inner_, so the duration is read before the pointer is moved from.
// The inner action must not be null; the create() functions check that.
ActionEase::ActionEase(Ptr<Action> inner) : Action(inner->getDuration()), inner_(std::move(inner)) {}

void ActionEase::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  inner_->startWithTarget(target);
}

void ActionEase::update(float t) { inner_->update(ease(t)); }

void ActionEase::stop() {
  inner_->stop();
  Action::stop();
}

#define GH_DEFINE_EASE(Name)                      \
  Ptr<Name> Name::create(Ptr<Action> inner) {     \
    if (!inner) return nullptr;                   \
    return Ptr<Name>(new Name(std::move(inner))); \
  }                                               \
  Ptr<Action> Name::clone() const { return create(inner_->clone()); }

#define GH_DEFINE_RATE_EASE(Name)                         \
  Ptr<Name> Name::create(Ptr<Action> inner, float rate) { \
    if (!inner) return nullptr;                           \
    return Ptr<Name>(new Name(std::move(inner), rate));   \
  }                                                       \
  Ptr<Action> Name::clone() const { return create(inner_->clone(), rate_); }

GH_DEFINE_RATE_EASE(EaseIn)
GH_DEFINE_RATE_EASE(EaseOut)
GH_DEFINE_RATE_EASE(EaseInOut)
GH_DEFINE_EASE(EaseSineIn)
GH_DEFINE_EASE(EaseSineOut)
GH_DEFINE_EASE(EaseSineInOut)
GH_DEFINE_EASE(EaseBackOut)
GH_DEFINE_EASE(EaseBounceOut)

#undef GH_DEFINE_EASE
#undef GH_DEFINE_RATE_EASE

float EaseIn::ease(float t) const { return std::pow(t, rate_); }
float EaseOut::ease(float t) const { return std::pow(t, 1 / rate_); }
// With rate 2, t = 0.25 gives 0.5 * 0.5^2 = 0.125 and t = 0.75 gives 1 - 0.5 * 0.5^2 = 0.875; the
// halves meet at 0.5.
float EaseInOut::ease(float t) const {
  t *= 2;
  if (t < 1) return 0.5f * std::pow(t, rate_);
  return 1.0f - 0.5f * std::pow(2 - t, rate_);
}
float EaseSineIn::ease(float t) const { return 1 - std::cos(t * kPi / 2); }
float EaseSineOut::ease(float t) const { return std::sin(t * kPi / 2); }
float EaseSineInOut::ease(float t) const { return -0.5f * (std::cos(kPi * t) - 1); }
// Passes 1 at about t = 0.58, peaks near 1.1 and comes back to exactly 1.
float EaseBackOut::ease(float t) const {
  constexpr float overshoot = 1.70158f;
  t -= 1;
  return t * t * ((overshoot + 1) * t + overshoot) + 1;
}
float EaseBounceOut::ease(float t) const { return bounceTime(t); }

Ptr<EaseElasticOut> EaseElasticOut::create(Ptr<Action> inner, float period) {
  if (!inner) return nullptr;
  return Ptr<EaseElasticOut>(new EaseElasticOut(std::move(inner), period));
}
Ptr<Action> EaseElasticOut::clone() const { return create(inner_->clone(), period_); }
float EaseElasticOut::ease(float t) const {
  // The ends are pinned because the formula misses 1 slightly: with period 0.3 it gives about
  // 1.0005 at t = 1.
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  // A quarter period of shift makes the sine -1 at t = 0, so the curve starts from 0.
  const float s = period_ / 4;
  return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / period_) + 1;
}

}  // namespace gh

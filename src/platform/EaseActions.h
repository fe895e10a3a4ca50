/*
 * Declares a family of actions that wrap another action and bend its progress. ActionEase forwards
 * the action calls and leaves the curve to a virtual ease(), which the subclasses supply. Two
 * macros declare the plain and the rate-driven curves, and EaseElasticOut is written out because
 * it takes a period. Constructors are protected, so outside code builds an ease through create(),
 * which returns null for a null inner action.
 */
#pragma once
#include "platform/Action.h"

// Eases: run an inner action with its progress reshaped. Each class is one curve.
namespace gh {

// Base: time runs as the inner action's, progress goes through ease().
class ActionEase : public Action {
 public:
  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;
  // Borrowed pointer: the ease keeps its own reference in inner_.
  Action* getInnerAction() const { return inner_.get(); }

 protected:
  explicit ActionEase(Ptr<Action> inner);
  // Maps progress to the value given to the inner action. Results may leave 0..1, as EaseBackOut
  // and EaseElasticOut do, so the inner action has to cope with values above 1.
  virtual float ease(float t) const = 0;
  Ptr<Action> inner_;
};

// A class declared here also needs the matching GH_DEFINE_EASE line and an ease() body in the
// source file.
#define GH_DECLARE_EASE(Name)                                          \
  class Name : public ActionEase {                                     \
   public:                                                             \
    static Ptr<Name> create(Ptr<Action> inner);                        \
    Ptr<Action> clone() const override;                                \
                                                                       \
   protected:                                                          \
    explicit Name(Ptr<Action> inner) : ActionEase(std::move(inner)) {} \
    float ease(float t) const override;                                \
  };

// Same, with a rate that clone() passes on. EaseOut divides by the rate, so it must not be 0.
#define GH_DECLARE_RATE_EASE(Name)                                                     \
  class Name : public ActionEase {                                                     \
   public:                                                                             \
    static Ptr<Name> create(Ptr<Action> inner, float rate);                            \
    Ptr<Action> clone() const override;                                                \
                                                                                       \
   protected:                                                                          \
    Name(Ptr<Action> inner, float rate) : ActionEase(std::move(inner)), rate_(rate) {} \
    float ease(float t) const override;                                                \
    float rate_;                                                                       \
  };

GH_DECLARE_RATE_EASE(EaseIn)     // t^rate
GH_DECLARE_RATE_EASE(EaseOut)    // t^(1/rate)
GH_DECLARE_RATE_EASE(EaseInOut)  // t^rate on each half
GH_DECLARE_EASE(EaseSineIn)
GH_DECLARE_EASE(EaseSineOut)
GH_DECLARE_EASE(EaseSineInOut)
GH_DECLARE_EASE(EaseBackOut)  // overshoots a little, then settles
GH_DECLARE_EASE(EaseBounceOut)

// Springs past the end and settles; period 0.3 by default.
class EaseElasticOut : public ActionEase {
 public:
  static Ptr<EaseElasticOut> create(Ptr<Action> inner, float period = 0.3f);
  Ptr<Action> clone() const override;

 protected:
  EaseElasticOut(Ptr<Action> inner, float period) : ActionEase(std::move(inner)), period_(period) {}
  float ease(float t) const override;
  float period_;
};

#undef GH_DECLARE_EASE
#undef GH_DECLARE_RATE_EASE

}  // namespace gh

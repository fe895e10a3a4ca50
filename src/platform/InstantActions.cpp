/*
 * Each action here does its whole work in update and ignores the progress value passed in, so
 * calling update again repeats the effect in full. A clone is built by create from the stored
 * arguments, so it carries the settings but no target or progress.
 */
#include "platform/InstantActions.h"

#include "platform/Node.h"

namespace gh {

Ptr<CallFunc> CallFunc::create(std::function<void()> function) {
  return Ptr<CallFunc>(new CallFunc(std::move(function)));
}
Ptr<Action> CallFunc::clone() const { return create(function_); }
void CallFunc::update(float) {
  // Calling an empty std::function throws, so an action made without a callback does nothing.
  if (function_) function_();
}

Ptr<CallFuncN> CallFuncN::create(std::function<void(Node*)> function) {
  return Ptr<CallFuncN>(new CallFuncN(std::move(function)));
}
Ptr<Action> CallFuncN::clone() const { return create(function_); }
void CallFuncN::update(float) {
  if (function_) function_(target_);
}

Ptr<RemoveSelf> RemoveSelf::create(bool cleanup) { return Ptr<RemoveSelf>(new RemoveSelf(cleanup)); }
Ptr<Action> RemoveSelf::clone() const { return create(cleanup_); }
// target_ is used unchecked, so a target must be set before update runs.
void RemoveSelf::update(float) { target_->removeFromParent(cleanup_); }

Ptr<Show> Show::create() { return Ptr<Show>(new Show); }
Ptr<Action> Show::clone() const { return create(); }
void Show::update(float) { target_->setVisible(true); }

Ptr<Hide> Hide::create() { return Ptr<Hide>(new Hide); }
Ptr<Action> Hide::clone() const { return create(); }
void Hide::update(float) { target_->setVisible(false); }

Ptr<Place> Place::create(const Vec2& position) { return Ptr<Place>(new Place(position)); }
Ptr<Action> Place::clone() const { return create(position_); }
void Place::update(float) { target_->setPosition(position_); }

}  // namespace gh

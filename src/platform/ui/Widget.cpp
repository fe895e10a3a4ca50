/*
 * Turns the event dispatcher's touches into highlighting and callbacks. A touch accepted by
 * onTouchBegan sets two flags: claimed_ lasts until the touch ends or is cancelled, while
 * tracking_ means that callbacks are still due. cancelTouch clears only tracking_, so a scroll
 * view that takes over a drag still gets the later moves through this widget. Handlers serve
 * onOwnTouch first, then the nearest enclosing scroll view, then the callbacks.
 */
#include "platform/ui/Widget.h"

#include "platform/Director.h"
#include "platform/ui/ScrollView.h"

namespace gh::ui {

Ptr<Widget> Widget::create() { return make<Widget>(); }

Widget::Widget() {
  setAnchorPoint({0.5f, 0.5f});
  setCascadeOpacityEnabled(true);
}

Widget::~Widget() = default;

void Widget::setTouchEnabled(bool enabled) {
  if (enabled == touchEnabled_) return;
  touchEnabled_ = enabled;
  if (enabled) return listenForTouches();
  Director::getInstance().getEventDispatcher().removeEventListener(listener_);
  listener_ = nullptr;
  // A touch in progress is dropped here without a Canceled callback.
  tracking_ = claimed_ = highlighted_ = false;
}

void Widget::onEnter() {
  Node::onEnter();
  // A listener that is still registered is kept, since a second one would handle the same touches
  // again.
  if (touchEnabled_ && !(listener_ && listener_->isRegistered())) listenForTouches();
}

void Widget::listenForTouches() {
  tracking_ = claimed_ = highlighted_ = false;
  listener_ = EventListenerTouchOneByOne::create();
  listener_->setSwallowTouches(swallow_);
  listener_->onTouchBegan = [this](Touch* touch, Event*) { return onTouchBegan(touch); };
  listener_->onTouchMoved = [this](Touch* touch, Event*) { onTouchMoved(touch); };
  listener_->onTouchEnded = [this](Touch* touch, Event*) { onTouchEnded(touch); };
  listener_->onTouchCancelled = [this](Touch* touch, Event*) { onTouchCancelled(touch); };
  Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_, this);
}

void Widget::setSwallowTouches(bool swallow) {
  swallow_ = swallow;
  if (listener_) listener_->setSwallowTouches(swallow);
}

// Measured in the widget's own space, edges included: at size 100 x 40 the point (100, 40) hits
// and (101, 40) does not.
bool Widget::hitTest(const Vec2& worldPoint) const {
  const Vec2 local = convertToNodeSpace(worldPoint);
  const Size& size = getContentSize();
  return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

bool Widget::insideClippingAncestors(const Vec2& worldPoint) const {
  for (const Node* node = getParent(); node; node = node->getParent())
    if (auto* scroll = dynamic_cast<const ScrollView*>(node); scroll && !scroll->hitTest(worldPoint))
      return false;
  return true;
}

bool Widget::scrollsWithTheWheel() const {
  for (const Node* node = this; node; node = node->getParent())
    if (dynamic_cast<const ScrollView*>(node)) return true;
  return false;
}

void Widget::notifyScrollParent(TouchPhase phase, Touch* touch) {
  for (Node* node = getParent(); node; node = node->getParent()) {
    if (auto* scroll = dynamic_cast<ScrollView*>(node)) {
      scroll->interceptTouch(phase, this, touch);
      return;
    }
  }
}

void Widget::fire(TouchEventType type) {
  // A callback may drop the last other reference to this widget; keep holds it alive until both
  // callbacks have run.
  Ptr<Widget> keep(this);
  // Copies: a callback may replace itself.
  if (TouchCallback callback = touchCallback_) callback(this, type);
  if (type != TouchEventType::Ended) return;
  if (ClickCallback callback = clickCallback_) callback(this);
}

bool Widget::onTouchBegan(Touch* touch) {
  const Vec2& location = touch->getLocation();
  if (!enabled_ || !touchEnabled_ || !isRunning() || !isVisibleWithAncestors()) return false;
  if (!hitTest(location) || !insideClippingAncestors(location)) return false;
  // Without this, a turn of the wheel over a plain button would press it.
  if (touch->isWheel() && !scrollsWithTheWheel()) return false;
  Ptr<Widget> keep(this);
  claimed_ = tracking_ = true;
  setHighlighted(true);
  onOwnTouch(TouchPhase::Began, touch);
  notifyScrollParent(TouchPhase::Began, touch);
  fire(TouchEventType::Began);
  return true;
}

void Widget::onTouchMoved(Touch* touch) {
  if (!claimed_) return;
  Ptr<Widget> keep(this);
  onOwnTouch(TouchPhase::Moved, touch);
  notifyScrollParent(TouchPhase::Moved, touch);
  // The scroll view may just have called cancelTouch, which has already sent Canceled, so no Moved
  // may follow.
  if (!tracking_) return;
  setHighlighted(hitTest(touch->getLocation()));
  fire(TouchEventType::Moved);
}

void Widget::onTouchEnded(Touch* touch) {
  if (!claimed_) return;
  Ptr<Widget> keep(this);
  claimed_ = false;
  onOwnTouch(TouchPhase::Ended, touch);
  // Sent even after cancelTouch, so that the scroll view clears its dragging_ flag.
  notifyScrollParent(TouchPhase::Ended, touch);
  if (!tracking_) return;
  tracking_ = false;
  setHighlighted(false);
  // Lifting outside the widget, or after it was disabled during the touch, gives Canceled, and
  // then no click follows.
  const bool inside = enabled_ && hitTest(touch->getLocation());
  fire(inside ? TouchEventType::Ended : TouchEventType::Canceled);
}

void Widget::onTouchCancelled(Touch* touch) {
  if (!claimed_) return;
  Ptr<Widget> keep(this);
  claimed_ = false;
  onOwnTouch(TouchPhase::Cancelled, touch);
  notifyScrollParent(TouchPhase::Cancelled, touch);
  if (!tracking_) return;
  tracking_ = false;
  setHighlighted(false);
  fire(TouchEventType::Canceled);
}

void Widget::cancelTouch() {
  if (!tracking_) return;
  // Cleared before fire, so a callback that calls cancelTouch again causes no second Canceled.
  tracking_ = false;
  setHighlighted(false);
  fire(TouchEventType::Canceled);
}

}  // namespace gh::ui

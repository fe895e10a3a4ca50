#pragma once
#include <functional>

#include "platform/EventDispatcher.h"
#include "platform/EventListenerTouchOneByOne.h"
#include "platform/Node.h"

namespace gh::ui {

// A node that can take touches. With touch enabled it claims a touch that begins inside it while it
// is enabled, running and visible with all its ancestors (and inside every clipping scroll view above
// it); it swallows claimed touches unless told otherwise. Ended comes with a release inside (then the
// click), Canceled with a release outside or a cancelled touch. Anchor 0.5, 0.5; opacity cascades.
class Widget : public Node {
 public:
  enum class TouchEventType { Began, Moved, Ended, Canceled };
  using TouchCallback = std::function<void(Widget* sender, TouchEventType type)>;
  using ClickCallback = std::function<void(Widget* sender)>;

  static Ptr<Widget> create();
  Widget();
  ~Widget() override;

  virtual void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return touchEnabled_; }
  virtual void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  void setSwallowTouches(bool swallow);
  bool isSwallowTouches() const { return swallow_; }
  // True while a claimed touch is down inside the widget.
  bool isHighlighted() const { return highlighted_; }

  void addTouchEventListener(TouchCallback callback) { touchCallback_ = std::move(callback); }
  void addClickEventListener(ClickCallback callback) { clickCallback_ = std::move(callback); }

  // Whether a design point falls inside the widget's content rectangle.
  bool hitTest(const Vec2& worldPoint) const;
  // Ends the current touch as Canceled (a scroll view takes over a drag).
  void cancelTouch();

  // Takes touches again after a clean-up removed its listener (removed and added back).
  void onEnter() override;

 protected:
  // Every phase of a touch this widget claimed (a scroll view scrolls on Moved).
  virtual void onOwnTouch(TouchPhase, Touch*) {}
  void setHighlighted(bool highlighted) { highlighted_ = highlighted; }
  // False when a scroll view above the widget clips that point away.
  bool insideClippingAncestors(const Vec2& worldPoint) const;

 private:
  void listenForTouches();
  bool onTouchBegan(Touch* touch);
  void onTouchMoved(Touch* touch);
  void onTouchEnded(Touch* touch);
  void onTouchCancelled(Touch* touch);
  // A scroll view, or inside one: a wheel touch may land here.
  bool scrollsWithTheWheel() const;
  void notifyScrollParent(TouchPhase phase, Touch* touch);
  void fire(TouchEventType type);

  bool touchEnabled_ = false;
  bool enabled_ = true;
  bool swallow_ = true;
  bool highlighted_ = false;
  bool tracking_ = false;  // the press is live (not yet ended or taken over)
  bool claimed_ = false;   // the touch is ours until it ends
  Ptr<EventListenerTouchOneByOne> listener_;
  TouchCallback touchCallback_;
  ClickCallback clickCallback_;
};

}  // namespace gh::ui

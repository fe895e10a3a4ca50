#pragma once
#include <functional>
#include <vector>

#include "platform/Event.h"
#include "platform/EventListener.h"
#include "platform/Ptr.h"
#include "platform/Touch.h"

namespace gh {

// Touches one at a time. onTouchBegan returns whether the listener claims the touch; only a claiming
// listener gets the touch's moved / ended / cancelled. With swallowing, a claimed touch reaches no
// listener after this one.
class EventListenerTouchOneByOne : public EventListener {
 public:
  static Ptr<EventListenerTouchOneByOne> create();

  std::function<bool(Touch*, Event*)> onTouchBegan;
  std::function<void(Touch*, Event*)> onTouchMoved;
  std::function<void(Touch*, Event*)> onTouchEnded;
  std::function<void(Touch*, Event*)> onTouchCancelled;

  void setSwallowTouches(bool swallow) { swallow_ = swallow; }
  bool isSwallowTouches() const { return swallow_; }
  bool claims(int touchId) const;
  // The listener scrolls what it is on by drags: a wheel turn over its node comes to it as a drag
  // (scroll views take the wheel without this).
  void setTakesWheel(bool takes) { takesWheel_ = takes; }
  bool takesWheel() const { return takesWheel_; }

 private:
  friend class EventDispatcher;
  EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}
  bool swallow_ = false;
  bool takesWheel_ = false;
  std::vector<int> claimed_;
};

}  // namespace gh

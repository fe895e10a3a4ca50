#pragma once
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/EventCustom.h"
#include "platform/EventListener.h"
#include "platform/EventListenerCustom.h"
#include "platform/KeyCode.h"
#include "platform/Ptr.h"
#include "platform/Renderer.h"
#include "platform/Touch.h"

namespace gh {

class CallbackOwner;
class Node;
class EventListenerTouchOneByOne;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// Delivers touches, keys and custom events to listeners in priority order (see EventListener).
// Listeners may be added or removed during delivery: a removed one gets nothing more, an added one
// takes part from the next event. Input from the window or a script is queued and delivered by the
// director at the start of the next frame.
class EventDispatcher {
 public:
  // The roots whose subtrees give the scene-graph order (drawn first = lowest).
  using RootsProvider = std::function<std::vector<Node*>()>;

  EventDispatcher();
  ~EventDispatcher();
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  void setRootsProvider(RootsProvider provider) { roots_ = std::move(provider); }

  // A listener can be registered once; false when it already is or is null. It is removed with its
  // owner: the node (on clean-up or destruction) or the CallbackOwner (on destruction).
  bool addEventListenerWithSceneGraphPriority(Ptr<EventListener> listener, Node* node);
  bool addEventListenerWithFixedPriority(Ptr<EventListener> listener, int priority, Node* owner);
  bool addEventListenerWithFixedPriority(Ptr<EventListener> listener, int priority, CallbackOwner& owner);
  // A fixed-priority (1) custom listener.
  EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                              std::function<void(EventCustom*)> callback, Node* owner);
  EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                              std::function<void(EventCustom*)> callback,
                                              CallbackOwner& owner);
  void removeEventListener(EventListener* listener);
  // Every listener the node owns, of either priority.
  void removeEventListenersForTarget(Node* node, bool recursive = false);
  void removeEventListenersOf(const CallbackOwner* owner);
  void removeCustomEventListeners(const std::string& eventName);
  void removeAllEventListeners();
  bool hasEventListener(const Node* node) const;

  // Immediate delivery.
  void dispatchTouch(TouchPhase phase, const Vec2& location, int touchId = 0);
  void dispatchKey(KeyCode key, bool pressed);
  void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

  // Input injection: queued, delivered by deliverQueued (the director calls it each frame).
  void queueTouch(TouchPhase phase, const Vec2& location, int touchId = 0);
  void queueKeyPressed(KeyCode key);
  void queueKeyReleased(KeyCode key);
  void deliverQueued();
  void discardQueued();
  size_t queuedCount() const { return queue_.size(); }
  // Whether a registered touch listener that takes the wheel has its visible node under the point.
  bool wheelListenerAt(const Vec2& location) const;

 private:
  struct Queued {
    bool isTouch;
    TouchPhase phase;
    Vec2 location;
    int touchId;
    KeyCode key;
    bool pressed;
  };
  std::vector<Ptr<EventListener>> ordered(EventListener::Type type) const;
  void deliverBegan(Touch& touch);
  void deliverFollowUp(Touch& touch, TouchPhase phase);
  bool add(Ptr<EventListener> listener, Node* node, int priority, const void* owner, Node* ownerNode);
  void removeOwnedBy(const void* owner);
  void forget(EventListener* listener);

  std::vector<Ptr<EventListener>> listeners_;
  std::unordered_multimap<const void*, EventListener*> byOwner_;
  std::map<int, Ptr<Touch>> touches_;
  std::deque<Queued> queue_;
  RootsProvider roots_;
  unsigned long nextSerial_ = 1;
};

}  // namespace gh

/*
 * Keeps the registered listeners and hands touches, keys and named events to them. listeners_
 * holds the references, while byOwner_ indexes the same listeners by owner; add fills both, and
 * removal goes through forget to keep them in step. Each dispatch walks a sorted snapshot from
 * ordered, so callbacks may change the registrations, and it checks isRegistered before each call.
 * Touches have two stages: deliverBegan records which listeners claim a touch id, and
 * deliverFollowUp sends the later phases to those claimants. Queued input waits in queue_ until
 * deliverQueued feeds it to the same dispatch functions.
 */
#include "platform/EventDispatcher.h"

#include <algorithm>

#include "platform/EventListenerKeyboard.h"
#include "platform/EventListenerTouchOneByOne.h"
#include "platform/Node.h"

namespace gh {

namespace {
// Numbers the nodes in drawing order (children with z < 0, the node, the other children), skipping
// hidden subtrees and nodes that are not running.
void numberInDrawingOrder(Node* node, std::unordered_map<const Node*, size_t>& order) {
  // Leaving here drops the whole subtree, so ordered finds no number for a listener on these nodes
  // and passes it over.
  if (!node->isVisible() || !node->isRunning()) return;
  const auto& children = node->getChildren();
  size_t i = 0;
  // Stops at the first child with z >= 0, so it relies on the children being sorted by z.
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
    numberInDrawingOrder(children[i], order);
  // The size before insertion is the next free number. With children at z -1 and 2, the first
  // child gets 0, the node 1 and the last child 2. If two roots overlap, emplace keeps the number
  // a node got first.
  order.emplace(node, order.size());
  for (; i < children.size(); ++i) numberInDrawingOrder(children[i], order);
}
}  // namespace

EventDispatcher::EventDispatcher() = default;
EventDispatcher::~EventDispatcher() = default;

// node decides the sort group (null means fixed priority), owner is the removal key, and ownerNode
// is the owner again when it is a node, else null. A refused call changes nothing.
bool EventDispatcher::add(Ptr<EventListener> listener, Node* node, int priority, const void* owner,
                          Node* ownerNode) {
  if (!listener || !owner || listener->registered_) return false;
  listener->registered_ = true;
  listener->node_ = node;
  listener->owner_ = owner;
  listener->ownerNode_ = ownerNode;
  listener->fixedPriority_ = priority;
  // Grows with each registration and breaks ties between equal priorities or listeners on one
  // node.
  listener->serial_ = nextSerial_++;
  // The index holds a plain pointer and must be filled before the move below empties the Ptr.
  byOwner_.emplace(owner, listener.get());
  listeners_.push_back(std::move(listener));
  return true;
}

// The node serves as owner too, so a null node is refused by the owner check in add.
bool EventDispatcher::addEventListenerWithSceneGraphPriority(Ptr<EventListener> listener, Node* node) {
  return add(std::move(listener), node, 0, node, node);
}

// The owner is not stored as the associated node: it controls the listener's lifetime, not its
// place in the order, and events arrive with a null current target.
bool EventDispatcher::addEventListenerWithFixedPriority(Ptr<EventListener> listener, int priority,
                                                        Node* owner) {
  return add(std::move(listener), nullptr, priority, owner, owner);
}

bool EventDispatcher::addEventListenerWithFixedPriority(Ptr<EventListener> listener, int priority,
                                                        CallbackOwner& owner) {
  return add(std::move(listener), nullptr, priority, &owner, nullptr);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                             std::function<void(EventCustom*)> callback,
                                                             Node* owner) {
  Ptr<EventListenerCustom> listener = EventListenerCustom::create(eventName, std::move(callback));
  // The caller gets a plain pointer; the reference stays in listeners_, so the pointer is good
  // while the listener is registered unless the caller retains it.
  return addEventListenerWithFixedPriority(listener, 1, owner) ? listener.get() : nullptr;
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                             std::function<void(EventCustom*)> callback,
                                                             CallbackOwner& owner) {
  Ptr<EventListenerCustom> listener = EventListenerCustom::create(eventName, std::move(callback));
  return addEventListenerWithFixedPriority(listener, 1, owner) ? listener.get() : nullptr;
}

// Undoes the index entry and the links but leaves listeners_ to the caller. The lookup needs
// owner_, so that field is cleared last.
void EventDispatcher::forget(EventListener* listener) {
  listener->registered_ = false;
  auto [first, last] = byOwner_.equal_range(listener->owner_);
  for (auto it = first; it != last; ++it) {
    // An owner can have several entries, so the one for this listener is picked out. The erased
    // iterator is no longer valid, hence the break.
    if (it->second == listener) {
      byOwner_.erase(it);
      break;
    }
  }
  listener->node_ = listener->ownerNode_ = nullptr;
  listener->owner_ = nullptr;
}

void EventDispatcher::removeEventListener(EventListener* listener) {
  // A second removal, or one of a listener that was never added, ends here.
  if (!listener || !listener->registered_) return;
  forget(listener);
  // Dispatch works on retained copies, so the listener lives until its callback returns.
  auto it =
      std::find_if(listeners_.begin(), listeners_.end(), [&](const auto& l) { return l.get() == listener; });
  // This may release the last reference, so the pointer must not be used afterwards.
  if (it != listeners_.end()) listeners_.erase(it);
}

void EventDispatcher::removeOwnedBy(const void* owner) {
  if (!byOwner_.count(owner)) return;
  // Collected first because forget erases from byOwner_, which would break the iteration over the
  // range.
  std::vector<EventListener*> doomed;
  auto [first, last] = byOwner_.equal_range(owner);
  for (auto it = first; it != last; ++it) doomed.push_back(it->second);
  for (EventListener* listener : doomed) removeEventListener(listener);
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
  if (!node) return;
  removeOwnedBy(node);
  if (recursive)
    for (const auto& child : node->getChildren()) removeEventListenersForTarget(child, true);
}

void EventDispatcher::removeEventListenersOf(const CallbackOwner* owner) { removeOwnedBy(owner); }

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
  std::vector<EventListener*> doomed;
  // The type test must come before the cast. Matches are gathered first, as removal shifts
  // listeners_.
  for (const auto& listener : listeners_)
    if (listener->getType() == EventListener::Type::Custom &&
        static_cast<EventListenerCustom*>(listener.get())->getEventName() == eventName)
      doomed.push_back(listener.get());
  for (EventListener* listener : doomed) removeEventListener(listener);
}

void EventDispatcher::removeAllEventListeners() {
  std::vector<Ptr<EventListener>> old;
  // Emptying the list first means the old listeners are released at the end, when the members are
  // already consistent.
  old.swap(listeners_);
  for (auto& listener : old) forget(listener.get());
  byOwner_.clear();
  // Touches still down are dropped without a cancelled call; their later moves and ends find no
  // entry and are ignored.
  touches_.clear();
}

bool EventDispatcher::hasEventListener(const Node* node) const { return byOwner_.count(node) != 0; }

std::vector<Ptr<EventListener>> EventDispatcher::ordered(EventListener::Type type) const {
  std::unordered_map<const Node*, size_t> drawOrder;
  const bool anyOnNodes = std::any_of(listeners_.begin(), listeners_.end(), [type](const auto& listener) {
    return listener->getType() == type && listener->getAssociatedNode();
  });
  // Walking the scene is skipped when no listener of this type sits on a node. Without a roots
  // provider nothing is numbered, so node listeners are left out.
  if (roots_ && anyOnNodes)
    for (Node* root : roots_()) numberInDrawingOrder(root, drawOrder);
  std::vector<std::pair<size_t, EventListener*>> fixedBefore, graph, fixedAfter;
  for (const auto& listener : listeners_) {
    if (listener->getType() != type || !listener->isEnabled()) continue;
    if (Node* node = listener->getAssociatedNode()) {
      // A missing number means the node is hidden, not running or under none of the roots.
      auto it = drawOrder.find(node);
      if (it != drawOrder.end()) graph.emplace_back(it->second, listener.get());
    } else {
      (listener->getFixedPriority() < 0 ? fixedBefore : fixedAfter).emplace_back(0, listener.get());
    }
  }
  // Lower values go first. Priorities 1, -5, 0 and -1 give -5 and -1, then the node listeners,
  // then 0 and 1.
  const auto byPriority = [](const auto& a, const auto& b) {
    const int pa = a.second->getFixedPriority(), pb = b.second->getFixedPriority();
    return pa != pb ? pa < pb : a.second->serial_ < b.second->serial_;
  };
  std::stable_sort(fixedBefore.begin(), fixedBefore.end(), byPriority);
  std::stable_sort(fixedAfter.begin(), fixedAfter.end(), byPriority);
  // Top-most first; for one node, the listener registered first.
  std::stable_sort(graph.begin(), graph.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first > b.first : a.second->serial_ < b.second->serial_;
  });
  std::vector<Ptr<EventListener>> result;
  result.reserve(fixedBefore.size() + graph.size() + fixedAfter.size());
  for (auto* list : {&fixedBefore, &graph, &fixedAfter})
    for (const auto& [unused, listener] : *list) result.emplace_back(listener);
  return result;
}

void EventDispatcher::dispatchTouch(TouchPhase phase, const Vec2& location, int touchId) {
  if (phase == TouchPhase::Began) {
    // A new press with an id still down ends the old touch as cancelled.
    if (touches_.count(touchId))
      dispatchTouch(TouchPhase::Cancelled, touches_[touchId]->getLocation(), touchId);
    Ptr<Touch> touch = make<Touch>(touchId, location);
    // Stored before delivery, so a callback that dispatches a move or end for this id finds the
    // touch.
    touches_[touchId] = touch;
    deliverBegan(*touch);
    return;
  }
  auto it = touches_.find(touchId);
  // A move or end without a known press is ignored.
  if (it == touches_.end()) return;
  Ptr<Touch> touch = it->second;
  touch->moveTo(location);
  // The id is freed before the callbacks run, so one of them may start a new press with it without
  // cancelling this touch. The local Ptr keeps the touch alive.
  if (phase != TouchPhase::Moved) touches_.erase(touchId);
  deliverFollowUp(*touch, phase);
}

void EventDispatcher::deliverBegan(Touch& touch) {
  for (const Ptr<EventListener>& base : ordered(EventListener::Type::TouchOneByOne)) {
    // An earlier callback in this round may have removed the listener, which is still in the
    // snapshot.
    if (!base->isRegistered()) continue;
    auto* listener = static_cast<EventListenerTouchOneByOne*>(base.get());
    if (!listener->onTouchBegan) continue;
    // Taken before the callback, which may remove its own node; forget would have cleared
    // ownerNode_ by then. It is null for a CallbackOwner.
    Ptr<Node> keepNode(listener->ownerNode_);
    Event event(Event::Type::Touch);
    event.setCurrentTarget(listener->getAssociatedNode());
    const bool claimed = listener->onTouchBegan(&touch, &event);
    // A listener that removed itself during the callback gets no claim.
    if (claimed && listener->isRegistered()) listener->claimed_.push_back(touch.getId());
    // A claim without swallowing lets the round go on, so one touch can have several claimants.
    if ((claimed && listener->isSwallowTouches()) || event.isStopped()) return;
  }
}

void EventDispatcher::deliverFollowUp(Touch& touch, TouchPhase phase) {
  // Only listeners that claimed the touch; they are retained while they run.
  std::vector<Ptr<EventListener>> claimants;
  for (const Ptr<EventListener>& base : ordered(EventListener::Type::TouchOneByOne)) {
    auto* listener = static_cast<EventListenerTouchOneByOne*>(base.get());
    if (listener->claims(touch.getId())) claimants.push_back(base);
  }
  // Claimants that are now hidden or off-stage still hear the end of their touch.
  for (const auto& base : listeners_) {
    // Claimants disabled since the press are picked up here as well, because ordered omits them.
    // They come after the ordered ones, and the find below prevents a double call.
    if (base->getType() != EventListener::Type::TouchOneByOne) continue;
    auto* listener = static_cast<EventListenerTouchOneByOne*>(base.get());
    if (listener->claims(touch.getId()) &&
        std::find(claimants.begin(), claimants.end(), base) == claimants.end())
      claimants.push_back(base);
  }
  for (const Ptr<EventListener>& base : claimants) {
    if (!base->isRegistered()) continue;
    auto* listener = static_cast<EventListenerTouchOneByOne*>(base.get());
    // The claim ends before the callback and also when no callback is set, so it cannot outlast
    // the touch for this listener.
    if (phase != TouchPhase::Moved) std::erase(listener->claimed_, touch.getId());
    const auto& callback = phase == TouchPhase::Moved   ? listener->onTouchMoved
                           : phase == TouchPhase::Ended ? listener->onTouchEnded
                                                        : listener->onTouchCancelled;
    if (!callback) continue;
    Ptr<Node> keepNode(listener->ownerNode_);
    Event event(Event::Type::Touch);
    event.setCurrentTarget(listener->getAssociatedNode());
    callback(&touch, &event);
    if (event.isStopped() || listener->isSwallowTouches()) return;
  }
}

// Keys have no claims: a release goes through the whole order afresh, whoever handled the press.
void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
  for (const Ptr<EventListener>& base : ordered(EventListener::Type::Keyboard)) {
    if (!base->isRegistered()) continue;
    auto* listener = static_cast<EventListenerKeyboard*>(base.get());
    const auto& callback = pressed ? listener->onKeyPressed : listener->onKeyReleased;
    // A listener without this callback is passed over and cannot stop the event.
    if (!callback) continue;
    Ptr<Node> keepNode(listener->ownerNode_);
    Event event(Event::Type::Keyboard);
    event.setCurrentTarget(listener->getAssociatedNode());
    callback(key, &event);
    if (event.isStopped()) return;
  }
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
  for (const Ptr<EventListener>& base : ordered(EventListener::Type::Custom)) {
    auto* listener = static_cast<EventListenerCustom*>(base.get());
    if (!listener->isRegistered() || listener->getEventName() != eventName || !listener->onEvent) continue;
    Ptr<Node> keepNode(listener->ownerNode_);
    // Each listener gets its own event object with its own target, but userData is the same
    // pointer for all, so changes to what it points at are seen by later listeners and the sender.
    EventCustom event(eventName, userData);
    event.setCurrentTarget(listener->getAssociatedNode());
    listener->onEvent(&event);
    if (event.isStopped()) return;
  }
}

void EventDispatcher::queueTouch(TouchPhase phase, const Vec2& location, int touchId) {
  queue_.push_back({true, phase, location, touchId, KeyCode::Unknown, false});
}

void EventDispatcher::queueKeyPressed(KeyCode key) {
  // The touch fields are fillers; deliverQueued does not read them when isTouch is false.
  queue_.push_back({false, TouchPhase::Began, {}, 0, key, true});
}

void EventDispatcher::queueKeyReleased(KeyCode key) {
  queue_.push_back({false, TouchPhase::Began, {}, 0, key, false});
}

void EventDispatcher::deliverQueued() {
  if (queue_.empty()) return;
  // Only what was queued before this frame; input queued by a callback waits for the next one.
  std::deque<Queued> pending;
  // After the swap, discardQueued called from a callback clears new input but not the batch being
  // delivered.
  pending.swap(queue_);
  for (const Queued& input : pending) {
    if (input.isTouch)
      dispatchTouch(input.phase, input.location, input.touchId);
    else
      dispatchKey(input.key, input.pressed);
  }
}

// Touches already down stay in touches_. If an end was among the dropped input, the next press
// with that id cancels the old touch.
void EventDispatcher::discardQueued() { queue_.clear(); }

bool EventDispatcher::wheelListenerAt(const Vec2& location) const {
  return std::any_of(listeners_.begin(), listeners_.end(), [&location](const Ptr<EventListener>& base) {
    if (base->getType() != EventListener::Type::TouchOneByOne || !base->isRegistered()) return false;
    const Node* node = base->getAssociatedNode();
    // A fixed-priority listener has no associated node, so it never matches.
    if (!static_cast<const EventListenerTouchOneByOne&>(*base).takesWheel() || !node || !node->isRunning() ||
        !node->isVisibleWithAncestors())
      return false;
    const Vec2 local = node->convertToNodeSpace(location);
    const Size& size = node->getContentSize();
    // Edges count as inside: for a 100 x 50 node, local (100, 50) matches and (101, 50) does not.
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
  });
}

}  // namespace gh

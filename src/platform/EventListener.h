#pragma once
#include "platform/Ref.h"

namespace gh {

class Node;

// Base of the listeners. A listener is registered once with the EventDispatcher, either with a node
// (scene-graph priority: the top-most node in drawing order first; skipped while the node is not
// running or it or an ancestor is hidden) or with a fixed priority (lower first; negative ones come
// before the scene-graph listeners, the others after). Either way it has an owner (the node, or a
// node or CallbackOwner given with the priority) and goes with it.
class EventListener : public Ref {
 public:
  enum class Type { TouchOneByOne, Keyboard, Custom };

  Type getType() const { return type_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  bool isRegistered() const { return registered_; }
  Node* getAssociatedNode() const { return node_; }
  int getFixedPriority() const { return fixedPriority_; }

 protected:
  explicit EventListener(Type type) : type_(type) {}

 private:
  friend class EventDispatcher;
  Type type_;
  bool enabled_ = true;
  bool registered_ = false;
  Node* node_ = nullptr;         // scene-graph priority only
  const void* owner_ = nullptr;  // a Node or a CallbackOwner
  Node* ownerNode_ = nullptr;    // kept alive while the listener runs
  int fixedPriority_ = 0;
  unsigned long serial_ = 0;
};

}  // namespace gh

#pragma once
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gh {

class CallbackOwner;
class Node;

// Named notifications, delivered synchronously on the main thread to every observer of the name in
// registration order. Observers removed during delivery get nothing more; observers added during
// delivery first hear the next post. Every observer has an owner and goes with it: a node (when it is
// destroyed) or a CallbackOwner.
class NotificationCenter {
 public:
  using Callback = std::function<void(const std::any& object)>;

  static NotificationCenter& getInstance();

  // One observer per (owner, name); a second is ignored.
  void addObserver(const Node* target, Callback callback, const std::string& name);
  void addObserver(const CallbackOwner& owner, Callback callback, const std::string& name);
  void removeObserver(const void* target, const std::string& name);
  // Returns how many observers were removed.
  int removeAllObservers(const void* target);
  void postNotification(const std::string& name, const std::any& object = {});
  bool hasObserver(const void* target, const std::string& name) const;

 private:
  void add(const void* target, Callback callback, const std::string& name);

  struct Observer {
    const void* target;
    std::string name;
    Callback callback;
    bool removed = false;
  };
  std::vector<std::shared_ptr<Observer>> observers_;
};

}  // namespace gh

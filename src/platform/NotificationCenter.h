#pragma once
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gh {

// Named notifications, delivered synchronously on the main thread to every observer of the name in
// registration order. Observers removed during delivery get nothing more; observers added during
// delivery first hear the next post. A node's observers go when the node is destroyed.
class NotificationCenter {
 public:
  using Callback = std::function<void(const std::any& object)>;

  static NotificationCenter& getInstance();

  void addObserver(const void* target, Callback callback, const std::string& name);
  void removeObserver(const void* target, const std::string& name);
  // Returns how many observers were removed.
  int removeAllObservers(const void* target);
  void postNotification(const std::string& name, const std::any& object = {});
  bool hasObserver(const void* target, const std::string& name) const;

 private:
  struct Observer {
    const void* target;
    std::string name;
    Callback callback;
    bool removed = false;
  };
  std::vector<std::shared_ptr<Observer>> observers_;
};

}  // namespace gh

/*
 * Keeps one flat list of observers and calls those registered under a posted name, in order of
 * registration. An owner serves only as an address to compare and is never dereferenced. Posting
 * works on shared copies of the entries, and the removed flag, set before an entry leaves the
 * list, tells a delivery in progress to skip it.
 */
#include "platform/NotificationCenter.h"

#include <algorithm>

namespace gh {

NotificationCenter& NotificationCenter::getInstance() {
  // Never deleted, so a node destroyed during program exit can still remove its observers.
  static NotificationCenter* center = new NotificationCenter;
  return *center;
}

void NotificationCenter::addObserver(const Node* target, Callback callback, const std::string& name) {
  add(target, std::move(callback), name);
}

void NotificationCenter::addObserver(const CallbackOwner& owner, Callback callback, const std::string& name) {
  add(&owner, std::move(callback), name);
}

void NotificationCenter::add(const void* target, Callback callback, const std::string& name) {
  if (!target || !callback || hasObserver(target, name)) return;
  observers_.push_back(std::make_shared<Observer>(Observer{target, name, std::move(callback)}));
}

// Matches by address, so the pointer must equal the one registered. The loop ends after the erase,
// which invalidates the iterator; add admits no second match.
void NotificationCenter::removeObserver(const void* target, const std::string& name) {
  for (auto it = observers_.begin(); it != observers_.end(); ++it) {
    if ((*it)->target == target && (*it)->name == name) {
      (*it)->removed = true;
      observers_.erase(it);
      return;
    }
  }
}

int NotificationCenter::removeAllObservers(const void* target) {
  int removed = 0;
  std::erase_if(observers_, [&](const std::shared_ptr<Observer>& observer) {
    if (observer->target != target) return false;
    observer->removed = true;
    ++removed;
    return true;
  });
  return removed;
}

// The shared pointers keep a callback alive while it runs, even if it removes its own observer.
void NotificationCenter::postNotification(const std::string& name, const std::any& object) {
  // A snapshot of this name's observers: the list may change while they run.
  std::vector<std::shared_ptr<Observer>> receivers;
  for (const auto& observer : observers_)
    if (observer->name == name) receivers.push_back(observer);
  for (const auto& observer : receivers)
    if (!observer->removed) observer->callback(object);
}

bool NotificationCenter::hasObserver(const void* target, const std::string& name) const {
  return std::any_of(observers_.begin(), observers_.end(), [&](const std::shared_ptr<Observer>& observer) {
    return observer->target == target && observer->name == name;
  });
}

}  // namespace gh

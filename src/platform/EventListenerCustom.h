/*
 * A listener for events picked by name. The dispatcher compares eventName_ with the name being
 * sent and calls onEvent on an exact match; the name cannot change after creation.
 */
#pragma once
#include <functional>
#include <string>

#include "platform/EventCustom.h"
#include "platform/EventListener.h"
#include "platform/Ptr.h"

namespace gh {

class EventListenerCustom : public EventListener {
 public:
  static Ptr<EventListenerCustom> create(const std::string& eventName,
                                         std::function<void(EventCustom*)> callback);

  const std::string& getEventName() const { return eventName_; }
  // May be empty; the dispatcher then passes over the listener.
  std::function<void(EventCustom*)> onEvent;

 private:
  explicit EventListenerCustom(std::string name) : EventListener(Type::Custom), eventName_(std::move(name)) {}
  std::string eventName_;
};

}  // namespace gh

/*
 * An event that carries a name and an untyped pointer; the pointer is neither owned nor freed
 * here, so its target must outlive the delivery.
 */
#pragma once
#include <string>

#include "platform/Event.h"

namespace gh {

class EventCustom : public Event {
 public:
  EventCustom(std::string name, void* userData)
      : Event(Type::Custom), name_(std::move(name)), userData_(userData) {}
  const std::string& getEventName() const { return name_; }
  void* getUserData() const { return userData_; }

 private:
  std::string name_;
  void* userData_;
};

}  // namespace gh

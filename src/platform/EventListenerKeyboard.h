/*
 * A listener with separate callbacks for key presses and releases. Either may stay empty, in which
 * case the dispatcher skips it for that kind of input.
 */
#pragma once
#include <functional>

#include "platform/Event.h"
#include "platform/EventListener.h"
#include "platform/KeyCode.h"
#include "platform/Ptr.h"

namespace gh {

class EventListenerKeyboard : public EventListener {
 public:
  static Ptr<EventListenerKeyboard> create();

  std::function<void(KeyCode, Event*)> onKeyPressed;
  std::function<void(KeyCode, Event*)> onKeyReleased;

 private:
  EventListenerKeyboard() : EventListener(Type::Keyboard) {}
};

}  // namespace gh

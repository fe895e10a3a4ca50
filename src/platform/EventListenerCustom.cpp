/*
 * Builds named listeners: create() stores the name through the private constructor, then moves the
 * callback into onEvent.
 */
#include "platform/EventListenerCustom.h"

namespace gh {

Ptr<EventListenerCustom> EventListenerCustom::create(const std::string& eventName,
                                                     std::function<void(EventCustom*)> callback) {
  Ptr<EventListenerCustom> listener(new EventListenerCustom(eventName));
  listener->onEvent = std::move(callback);
  return listener;
}

}  // namespace gh

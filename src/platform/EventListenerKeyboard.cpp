/*
 * Creates keyboard listeners with both callbacks empty, to be filled in afterwards.
 */
#include "platform/EventListenerKeyboard.h"

namespace gh {

Ptr<EventListenerKeyboard> EventListenerKeyboard::create() {
  return Ptr<EventListenerKeyboard>(new EventListenerKeyboard);
}

}  // namespace gh

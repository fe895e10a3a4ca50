/*
 * Removes the event listeners and notification observers registered under an owner's address when
 * it is destroyed.
 */
#include "platform/CallbackOwner.h"

#include "platform/Director.h"
#include "platform/NotificationCenter.h"

namespace gh {

CallbackOwner::~CallbackOwner() {
  Director::getInstance().getEventDispatcher().removeEventListenersOf(this);
  NotificationCenter::getInstance().removeAllObservers(this);
}

}  // namespace gh

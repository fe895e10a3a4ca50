/*
 * Creates touch listeners and answers whether one has claimed a touch id; the dispatcher, a
 * friend, fills and clears the list.
 */
#include "platform/EventListenerTouchOneByOne.h"

#include <algorithm>

namespace gh {

Ptr<EventListenerTouchOneByOne> EventListenerTouchOneByOne::create() {
  return Ptr<EventListenerTouchOneByOne>(new EventListenerTouchOneByOne);
}

bool EventListenerTouchOneByOne::claims(int touchId) const {
  return std::find(claimed_.begin(), claimed_.end(), touchId) != claimed_.end();
}

}  // namespace gh

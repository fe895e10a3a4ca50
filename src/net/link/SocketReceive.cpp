/*
 * Publishes received commands: parsePacket wraps one in a package and posts it under its name, and
 * packageOf unwraps it for the handlers.
 */
#include "net/link/SocketReceive.h"

#include "platform/NotificationCenter.h"

namespace gh {

SocketReceive* SocketReceive::instance() {
  static SocketReceive* receive = new SocketReceive();
  return receive;
}

void SocketReceive::parsePacket(DataXCmd& command) {
  Ptr<DataPackage> package = DataPackage::create();
  package->take(command);
  const std::string name = package->name();
  NotificationCenter::getInstance().postNotification(name, std::any(package));
}

DataPackage* SocketReceive::packageOf(const std::any& object) {
  // The pointer form of any_cast gives null on another type instead of throwing.
  const auto* package = std::any_cast<Ptr<DataPackage>>(&object);
  return package ? package->get() : nullptr;
}

}  // namespace gh

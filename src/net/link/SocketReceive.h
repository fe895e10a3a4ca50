#pragma once
#include <any>

#include "net/DataXCmd.h"
#include "net/link/DataPackage.h"

namespace gh {

// Turns each received command into the notification named after it, with a DataPackage as object.
class SocketReceive {
 public:
  static SocketReceive* instance();
  void parsePacket(DataXCmd& command);

  // The package a notification of a received command carries; null for any other object.
  static DataPackage* packageOf(const std::any& object);
};

}  // namespace gh

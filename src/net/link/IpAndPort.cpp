/*
 * Keeps one shared server address, with a configured override winning over the stored value on
 * every read.
 */
#include "net/link/IpAndPort.h"

#include "bridge/JavaBridge.h"
#include "platform/Log.h"

namespace gh {

IpAndPort* IpAndPort::instance() {
  static IpAndPort* address = new IpAndPort();
  return address;
}

void IpAndPort::setData(int port, const std::string& host) {
  // A port out of range is logged but still stored; connectServer() checks the range again.
  if (port < 0 || port > 65535)
    log("IpAndPort: port %d is outside 0-65535; the server cannot be reached", port);
  std::lock_guard<std::mutex> lock(mutex_);
  port_ = port;
  host_ = host;
}

int IpAndPort::getPort() const {
  const int override = xGetConfigPort();
  // Zero or a negative override falls through to port_.
  if (override > 0) return override;
  std::lock_guard<std::mutex> lock(mutex_);
  return port_;
}

std::string IpAndPort::getIp() const {
  std::string override = xGetConfigIp();
  if (!override.empty()) return override;
  std::lock_guard<std::mutex> lock(mutex_);
  return host_;
}

}  // namespace gh

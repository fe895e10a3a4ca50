#include "net/link/IpAndPort.h"

#include "bridge/JavaBridge.h"

namespace gh {

IpAndPort* IpAndPort::instance() {
  static IpAndPort* address = new IpAndPort();
  return address;
}

void IpAndPort::setData(int port, const std::string& host) {
  port_ = port;
  host_ = host;
}

int IpAndPort::getPort() const {
  const int override = xGetConfigPort();
  return override > 0 ? override : port_;
}

std::string IpAndPort::getIp() const {
  std::string override = xGetConfigIp();
  return override.empty() ? host_ : override;
}

}  // namespace gh

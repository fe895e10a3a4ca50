#pragma once
#include <netinet/in.h>

#include <cstdint>
#include <string>

namespace gh {

// An IPv4 socket address. The host is dotted-decimal text only (no name lookup); any other text
// gives 255.255.255.255 and marks the address unusable, so a connection to it is never attempted.
class SockAddress {
 public:
  SockAddress();
  SockAddress(const std::string& host, uint16_t port);
  virtual ~SockAddress() = default;

  void set(const std::string& host, uint16_t port);
  bool isUsable() const { return usable_; }
  const sockaddr_in& raw() const { return address_; }
  uint16_t port() const;

 private:
  sockaddr_in address_{};
  bool usable_ = false;
};

}  // namespace gh

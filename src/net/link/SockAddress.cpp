/*
 * Parses host text and port into a socket address in network byte order; both constructors go
 * through set(), which keeps usable_ in step with the address.
 */
#include "net/link/SockAddress.h"

#include <arpa/inet.h>

namespace gh {

SockAddress::SockAddress() { set("", 0); }

SockAddress::SockAddress(const std::string& host, uint16_t port) { set(host, port); }

void SockAddress::set(const std::string& host, uint16_t port) {
  address_ = {};
  address_.sin_family = AF_INET;
  address_.sin_port = htons(port);
  in_addr parsed{};
  usable_ = inet_pton(AF_INET, host.c_str(), &parsed) == 1;
  address_.sin_addr.s_addr = usable_ ? parsed.s_addr : htonl(INADDR_NONE);
}

uint16_t SockAddress::port() const { return ntohs(address_.sin_port); }

}  // namespace gh

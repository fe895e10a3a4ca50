#pragma once
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

// The server end of a loopback test: a listener on 127.0.0.1 (ephemeral port) and the one
// connection it accepts. Every wait is bounded by a number of short polls.
class LoopbackPeer {
 public:
  explicit LoopbackPeer(int backlog = 4) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, backlog);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~LoopbackPeer() {
    closeClient();
    ::close(listener_);
  }
  LoopbackPeer(const LoopbackPeer&) = delete;
  LoopbackPeer& operator=(const LoopbackPeer&) = delete;

  uint16_t port() const { return port_; }
  int listener() const { return listener_; }
  int client() const { return client_; }

  // Accepts the pending connection, calling step between polls (e.g. to drive the client).
  bool accept(const std::function<void()>& step = {}) {
    for (int i = 0; i < 2000 && client_ < 0; ++i) {
      if (step) step();
      pollfd entry{listener_, POLLIN, 0};
      if (::poll(&entry, 1, 1) > 0) client_ = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    }
    return client_ >= 0;
  }
  void setReceiveBuffer(int bytes) { ::setsockopt(listener_, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes); }

  void send(const std::vector<uint8_t>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::send(client_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
      if (n <= 0) return;
      done += static_cast<size_t>(n);
    }
  }
  // Reads what has arrived within a few short polls, calling step between them.
  std::vector<uint8_t> receive(size_t atLeast, const std::function<void()>& step = {}) {
    std::vector<uint8_t> got;
    uint8_t area[65536];
    for (int idle = 0; idle < 2000 && got.size() < atLeast; ++idle) {
      if (step) step();
      pollfd entry{client_, POLLIN, 0};
      if (::poll(&entry, 1, 1) <= 0) continue;
      const ssize_t n = ::recv(client_, area, sizeof area, 0);
      if (n <= 0) break;
      got.insert(got.end(), area, area + n);
      idle = 0;
    }
    return got;
  }
  void closeClient() {
    if (client_ >= 0) ::close(client_);
    client_ = -1;
  }

 private:
  int listener_ = -1;
  int client_ = -1;
  uint16_t port_ = 0;
};

// Runs step until done() holds, at most tries times with a millisecond's pause.
inline bool stepUntil(const std::function<void()>& step, const std::function<bool()>& done,
                      int tries = 2000) {
  for (int i = 0; i < tries; ++i) {
    step();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

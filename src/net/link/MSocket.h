#pragma once
#include <cstddef>

#include "net/link/SockAddress.h"

namespace gh {

// A non-blocking TCP socket over IPv4. Every poll has a zero time-out, so no call waits.
class MSocket {
 public:
  // Results of sockIsConnected.
  static constexpr int kConnected = 1;
  static constexpr int kInProgress = 2;
  static constexpr int kFailed = 4;

  MSocket() = default;
  ~MSocket();
  MSocket(const MSocket&) = delete;
  MSocket& operator=(const MSocket&) = delete;

  // Closes any open handle, then opens a non-blocking socket with TCP_NODELAY; false when a step fails.
  bool sockInit();
  void setSockAddress(const SockAddress& address) { address_ = address; }
  // 1 when connected at once or under way; -1 otherwise (also for an unusable address).
  int sockConnect();
  // 2 while the attempt is under way, 4 when it failed (any pending socket error), 1 when connected.
  int sockIsConnected() const;
  bool sockIsReadable() const;
  bool sockIsWritable() const;
  // One receive or send call (no signal on a closed peer); -1 when there is no handle.
  long sockRead(void* area, size_t n);
  long sockWrite(const void* bytes, size_t n);
  // -1 when there was no handle.
  int sockClose();
  bool isOpen() const { return handle_ >= 0; }

 private:
  bool poll(short events) const;

  int handle_ = -1;
  SockAddress address_;
};

}  // namespace gh

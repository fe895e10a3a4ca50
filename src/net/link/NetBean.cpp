#include "net/link/NetBean.h"

#include <algorithm>
#include <cerrno>

#include "platform/Log.h"

namespace gh {

NetBean::NetBean(Clock& clock) : clock_(clock) {}

NetBean::~NetBean() = default;

int NetBean::connect() {
  if (state_ == kConnecting) return -2;
  if (state_ == kConnected) return -3;
  if (!socket_.sockInit()) return -1;
  socket_.setSockAddress(server_);
  const int result = socket_.sockConnect();
  if (result != 1) {
    socket_.sockClose();
    return result;
  }
  // Set even when the connection was made at once; a later drive() confirms it and calls
  // onConnected().
  state_ = kConnecting;
  connectStart_ = clock_.nowSeconds();
  return result;
}

bool NetBean::isConnected() const { return state_ == kConnected; }

void NetBean::close() {
  socket_.sockClose();
  state_ = kClosed;
  received_.clear();
  unsent_.clear();
  unsentStart_ = 0;
}

void NetBean::drive() {
  if (state_ == kConnected) {
    driveConnected();
  } else if (state_ == kConnecting) {
    driveConnecting();
  }
}

void NetBean::driveConnected() {
  if (!flushUnsent()) return;
  int commands = kMaxCommandsPerDrive;
  if (!handleReceived(commands)) return;
  for (size_t bytes = 0;
       commands > 0 && bytes < kMaxBytesPerDrive && state_ == kConnected && socket_.sockIsReadable();) {
    const long n = socket_.sockRead(readArea_, std::min(sizeof readArea_, kMaxBytesPerDrive - bytes));
    const int error = errno;
    if (n > 0) {
      bytes += static_cast<size_t>(n);
      received_.push(readArea_, static_cast<size_t>(n));
      if (!handleReceived(commands)) return;
      continue;
    }
    log("NetBean::drive nLen>=0 len=%d", static_cast<int>(n));
    if (n < 0 && (error == EINTR || error == EAGAIN || error == EWOULDBLOCK)) return;
    lose();
  }
}

bool NetBean::handleReceived(int& commands) {
  if (received_.cut(commands, [this](const uint8_t* frame, int length) { onMessage(frame, length); }))
    return state_ == kConnected;
  log("NetBean::drive bad frame length, closing");
  lose();
  return false;
}

void NetBean::driveConnecting() {
  const int result = socket_.sockIsConnected();
  if (result == MSocket::kConnected) {
    // Set before the hook, so commands sent from onConnected() are written, not queued again.
    state_ = kConnected;
    onConnected();
  } else if (result == 3 || result == MSocket::kFailed || result < 0) {
    state_ = kFailed;
    onConnectError();
    close();
  } else if (clock_.nowSeconds() - connectStart_ >= kConnectTimeoutSeconds) {
    // Started at second 100, the attempt times out at 115, not at 114.
    state_ = kTimedOut;
    onConnectTimeout();
    close();
  }
}

bool NetBean::write(const uint8_t* bytes, size_t n) {
  if (state_ != kConnected || n == 0) return false;
  // New bytes must wait behind kept ones, or they would land inside a half-sent frame.
  if (unsentBytes() > 0 || !socket_.sockIsWritable()) return keep(bytes, n);
  const long sent = socket_.sockWrite(bytes, n);
  if (sent < 0) {
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return keep(bytes, n);
    lose();
    return false;
  }
  // If 600 of 1000 bytes went out, the other 400 are kept whatever the limit.
  if (static_cast<size_t>(sent) < n) keep(bytes + sent, n - static_cast<size_t>(sent), true);
  return true;
}

bool NetBean::flushUnsent() {
  while (unsentBytes() > 0 && socket_.sockIsWritable()) {
    const long sent = socket_.sockWrite(unsent_.data() + unsentStart_, unsentBytes());
    if (sent < 0) {
      if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return true;
      lose();
      return false;
    }
    unsentStart_ += static_cast<size_t>(sent);
  }
  if (unsentBytes() == 0) {
    unsent_.clear();
    unsentStart_ = 0;
  }
  return true;
}

// The rest of a frame already partly sent is always kept; dropping it would break the stream.
bool NetBean::keep(const uint8_t* bytes, size_t n, bool partlySent) {
  // With 262000 bytes unsent, a frame of 144 still fits the 262144 limit and one of 145 is
  // dropped.
  if (!partlySent && unsentBytes() + n > kMaxUnsent) {
    log("NetBean::write dropped a frame of %zu bytes: %zu bytes still unsent", n, unsentBytes());
    return false;
  }
  if (unsentStart_ > 0) {
    unsent_.erase(unsent_.begin(), unsent_.begin() + static_cast<std::ptrdiff_t>(unsentStart_));
    unsentStart_ = 0;
  }
  unsent_.insert(unsent_.end(), bytes, bytes + n);
  return true;
}

// A read or write failure: the peer is gone.
void NetBean::lose() {
  // The hook already sees the link as down; close() then drops the buffers.
  state_ = kClosed;
  onDisconnected();
  close();
}

void NetBean::setAddress(const std::string& host, uint16_t port) { server_.set(host, port); }

}  // namespace gh

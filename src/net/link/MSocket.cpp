#include "net/link/MSocket.h"

#include <fcntl.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace gh {

MSocket::~MSocket() { sockClose(); }

bool MSocket::sockInit() {
  sockClose();
  handle_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (handle_ < 0) return false;
  const int flags = ::fcntl(handle_, F_GETFL, 0);
  if (flags < 0 || ::fcntl(handle_, F_SETFL, flags | O_NONBLOCK) < 0) {
    sockClose();
    return false;
  }
  // Only a tuning: a socket that refuses it (one carried over a WebSocket) still connects.
  const int on = 1;
  ::setsockopt(handle_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  return true;
}

int MSocket::sockConnect() {
  if (!address_.isUsable()) {
    errno = EADDRNOTAVAIL;
    return -1;
  }
  if (handle_ < 0 && !sockInit()) return -1;
  const sockaddr_in& address = address_.raw();
  if (::connect(handle_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return 1;
  // A non-blocking connect normally returns -1 with EINPROGRESS, which means it has started.
  return errno == EINPROGRESS ? 1 : -1;
}

int MSocket::sockIsConnected() const {
  // The socket turns writable when the attempt ends, whether it succeeded or failed; SO_ERROR
  // tells which.
  if (!poll(POLLOUT)) return kInProgress;
  int error = 0;
  socklen_t length = sizeof error;
  if (::getsockopt(handle_, SOL_SOCKET, SO_ERROR, &error, &length) < 0 || error != 0) return kFailed;
  return kConnected;
}

bool MSocket::sockIsReadable() const { return poll(POLLIN); }

bool MSocket::sockIsWritable() const { return poll(POLLOUT); }

long MSocket::sockRead(void* area, size_t n) {
  if (handle_ < 0) return -1;
  // A result of 0 means the peer has closed its sending side.
  return ::recv(handle_, area, n, 0);
}

long MSocket::sockWrite(const void* bytes, size_t n) {
  if (handle_ < 0) return -1;
  return ::send(handle_, bytes, n, MSG_NOSIGNAL);
}

int MSocket::sockClose() {
  if (handle_ < 0) return -1;
  const int result = ::close(handle_);
  // Cleared so that a second close, such as the destructor's, cannot hit a descriptor number
  // reused elsewhere.
  handle_ = -1;
  return result;
}

// A socket in error or hung up also counts as ready: the next call then reports what happened.
bool MSocket::poll(short events) const {
  if (handle_ < 0) return false;
  pollfd entry{handle_, events, 0};
  return ::poll(&entry, 1, 0) > 0 && (entry.revents & (events | POLLERR | POLLHUP)) != 0;
}

}  // namespace gh

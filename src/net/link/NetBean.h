#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "net/link/FrameCutter.h"
#include "net/link/MSocket.h"
#include "net/link/SockAddress.h"
#include "platform/Clock.h"

namespace gh {

// The connection driver: one non-blocking TCP connection, stepped once per frame by drive(). It
// connects with a time-out, cuts the received stream into whole frames, writes, and reports what
// happened through the on… hooks (which do nothing here). No call waits on the network.
class NetBean {
 public:
  enum State {
    kNew = 1,
    kConnecting = 2,
    kConnected = 3,
    kTimedOut = 4,
    kFailed = 5,
    kClosed = 6,
  };
  static constexpr int kConnectTimeoutSeconds = 15;
  static constexpr size_t kReadAreaSize = 8192;
  // What one drive takes in: a peer that never stops sending still leaves the frame its time. Frames
  // past the command budget wait, whole, for the next drive; nothing more is read until they went.
  static constexpr size_t kMaxBytesPerDrive = 64 * 1024;
  static constexpr int kMaxCommandsPerDrive = 32;
  // Bytes kept for sending while the socket is not writable; a frame that does not fit is dropped
  // whole, so the stream stays in step.
  static constexpr size_t kMaxUnsent = 256 * 1024;

  explicit NetBean(Clock& clock = Clock::instance());
  virtual ~NetBean();
  NetBean(const NetBean&) = delete;
  NetBean& operator=(const NetBean&) = delete;

  // -2 when already connecting, -3 when connected, -1 when the socket cannot be opened or the
  // connection not started; 1 when it is under way (state connecting).
  virtual int connect();
  virtual bool isConnected() const;
  // Closes the socket; state closed; received and unsent bytes are dropped.
  virtual void close();
  virtual void drive();
  // Sends when connected and n > 0, finishing earlier bytes first; what the socket does not take
  // now is kept (bounded) and sent on later drives. False when the bytes were not taken
  // (not connected, the unsent area full, or the connection lost).
  virtual bool write(const uint8_t* bytes, size_t n);
  virtual void onConnected() {}
  virtual void onDisconnected() {}
  virtual void onConnectError() {}
  virtual void onConnectTimeout() {}
  // One whole frame, header included.
  virtual void onMessage(const uint8_t* /*bytes*/, int /*n*/) {}

  void setAddress(const std::string& host, uint16_t port);
  State state() const { return state_; }
  size_t unsentBytes() const { return unsent_.size() - unsentStart_; }
  size_t receivedBytes() const { return received_.buffered(); }

 private:
  void driveConnected();
  // Hands received frames to onMessage while the budget lasts; false when the connection was lost.
  bool handleReceived(int& commands);
  void driveConnecting();
  // Sends kept bytes while the socket takes them; false when the connection was lost.
  bool flushUnsent();
  bool keep(const uint8_t* bytes, size_t n, bool partlySent = false);
  void lose();

  int64_t connectStart_ = 0;
  uint8_t readArea_[kReadAreaSize];
  FrameCutter received_;
  MSocket socket_;
  SockAddress server_;
  State state_ = kNew;
  std::vector<uint8_t> unsent_;
  size_t unsentStart_ = 0;
  Clock& clock_;
};

}  // namespace gh

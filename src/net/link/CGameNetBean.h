#pragma once
#include <any>
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "net/link/NetBean.h"

namespace gh {

// The one connection driver of the app. It decodes each whole frame into a command and hands it to
// SocketReceive, keeps commands sent before the link is up and sends them, oldest first, once it
// is, and carries the queue through which other threads post notices to the main thread.
//
// The frame loop calls CGameNetBean::getInstance()->drive() once per frame.
class CGameNetBean : public NetBean {
 public:
  static constexpr size_t kNoticeNameSize = 64;  // names are cut to 63 bytes

  static CGameNetBean* getInstance();

  int connect() override;
  // Also drops every pending outgoing frame and the exchanges asked on this connection.
  void close() override;
  // The work handed over from other threads, one socket step, then at most one queued notice is
  // posted on the notification centre.
  void drive() override;
  void onConnected() override;
  void onDisconnected() override;
  void onConnectError() override;
  void onConnectTimeout() override;
  void onMessage(const uint8_t* bytes, int n) override;
  void loop() { drive(); }

  // Connected: written at once; otherwise kept until the link is up.
  void sendCommand(const uint8_t* bytes, size_t n);
  // Any thread: queues a notice that a later drive() posts on the main thread.
  void postNotificationThreadSafe(const std::string& name, std::any object = {});
  // Any thread: work that the next drive() runs on the main thread, before the notice it posts, so
  // a record handed over before a notice is in place when the notice arrives.
  void runOnMainThread(std::function<void()> work);

  size_t pendingCount() const { return pending_.size(); }
  size_t queuedNotices();

 protected:
  explicit CGameNetBean(Clock& clock = Clock::instance()) : NetBean(clock) {}

 private:
  struct Notice {
    std::array<char, kNoticeNameSize> name{};
    std::any object;
  };
  void runHandedOver();
  void deliverOneNotice();

  std::deque<std::vector<uint8_t>> pending_;
  std::deque<Notice> notices_;
  std::vector<std::function<void()>> handedOver_;
  std::mutex noticeMutex_;  // guards notices_ and handedOver_
};

}  // namespace gh

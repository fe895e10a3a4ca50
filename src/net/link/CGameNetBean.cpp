/*
 * Joins the socket layer to the rest of the client. Incoming frames are decoded and passed to
 * SocketReceive; outgoing ones are written or parked in pending_, which no lock guards. Other
 * threads come in through two queues under noticeMutex_, which drive() empties at different rates:
 * handed-over work in full, notices one per call.
 */
#include "net/link/CGameNetBean.h"

#include <algorithm>
#include <cstring>

#include "net/DataXCmd.h"
#include "net/link/SocketReceive.h"
#include "net/link/SocketSend.h"
#include "platform/NotificationCenter.h"

namespace gh {

namespace {
constexpr const char* kNetworkError = "event_network_error";
}

CGameNetBean* CGameNetBean::getInstance() {
  static CGameNetBean* instance = new CGameNetBean();
  return instance;
}

int CGameNetBean::connect() { return NetBean::connect(); }

void CGameNetBean::close() {
  NetBean::close();
  pending_.clear();
  SocketSend::instance()->forgetAskedExchanges();  // no answer comes on a closed connection
}

void CGameNetBean::drive() {
  runHandedOver();
  NetBean::drive();
  deliverOneNotice();
}

void CGameNetBean::onConnected() {
  // Swapped out first because sendCommand() puts a frame back into pending_ if the link is down
  // again, which would change the deque while it is being walked.
  std::deque<std::vector<uint8_t>> frames;
  frames.swap(pending_);
  for (const auto& frame : frames) sendCommand(frame.data(), frame.size());
}

void CGameNetBean::onDisconnected() { NotificationCenter::getInstance().postNotification(kNetworkError); }

void CGameNetBean::onConnectError() { NotificationCenter::getInstance().postNotification(kNetworkError); }

void CGameNetBean::onConnectTimeout() { NotificationCenter::getInstance().postNotification(kNetworkError); }

void CGameNetBean::onMessage(const uint8_t* bytes, int n) {
  DataXCmd command;
  // A frame whose header or body does not decode is dropped here, and the connection is left as it
  // is.
  if (!command.decode_header(bytes, n)) return;
  if (!command.decode_body(bytes + DataXCmd::kHeaderLength, n - DataXCmd::kHeaderLength)) return;
  SocketReceive::instance()->parsePacket(command);
}

void CGameNetBean::sendCommand(const uint8_t* bytes, size_t n) {
  if (isConnected()) {
    write(bytes, n);
  } else {
    pending_.emplace_back(bytes, bytes + n);
  }
}

void CGameNetBean::postNotificationThreadSafe(const std::string& name, std::any object) {
  Notice notice;
  // The array starts zeroed, so copying at most 63 bytes leaves the terminating zero that
  // deliverOneNotice() relies on; a 70-byte name loses its last 7 bytes.
  std::memcpy(notice.name.data(), name.data(), std::min(name.size(), kNoticeNameSize - 1));
  notice.object = std::move(object);
  std::lock_guard<std::mutex> lock(noticeMutex_);
  notices_.push_back(std::move(notice));
}

void CGameNetBean::runOnMainThread(std::function<void()> work) {
  if (!work) return;
  std::lock_guard<std::mutex> lock(noticeMutex_);
  handedOver_.push_back(std::move(work));
}

// Run outside the lock: the work may hand over more, which waits for the next frame.
void CGameNetBean::runHandedOver() {
  std::vector<std::function<void()>> work;
  {
    std::lock_guard<std::mutex> lock(noticeMutex_);
    work.swap(handedOver_);
  }
  for (const auto& step : work) step();
}

size_t CGameNetBean::queuedNotices() {
  std::lock_guard<std::mutex> lock(noticeMutex_);
  return notices_.size();
}

// Posted outside the lock: an observer may queue another notice.
void CGameNetBean::deliverOneNotice() {
  // Three queued notices take three drive() calls to go out, oldest first.
  Notice notice;
  {
    std::lock_guard<std::mutex> lock(noticeMutex_);
    if (notices_.empty()) return;
    notice = std::move(notices_.front());
    notices_.pop_front();
  }
  NotificationCenter::getInstance().postNotification(std::string(notice.name.data()), notice.object);
}

}  // namespace gh

#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "net/DataXCmd.h"

namespace gh {

// The device and account data of the configuration request. The device identifiers are only sent:
// never stored, shown or logged.
struct GameConfig {
  int netProvider = 0;
  int userType = 0;
  int gameId = 0;
  std::string mac;
  std::string imei;
  std::string simInfo;
  std::string imsi;
  std::string userString;
};

// Builds the session's commands (cipher flag 1, the user's id) and hands them to the driver.
class SocketSend {
 public:
  static SocketSend* instance();

  // Encodes into an area of exactly the frame's size; false when the frame cannot be built.
  bool sendPacket(DataXCmd& command);
  bool exeHallPing();
  // Exchange request c82; the amount stays asked until an n75 answers it or the connection closes.
  bool useCoinByNumber(int diamonds);
  // True, once, for an n75 of an amount asked and not yet answered (oldest ask first).
  bool takeAskedExchange(int diamonds);
  void forgetAskedExchanges() { askedExchanges_.clear(); }
  // Order request c75; amountB -1 means "the same as amountA".
  bool getOrderInfo(int payType, int goodsId, int amountA, int amountB, int value, int last);
  bool getGameConfig(const GameConfig& config);

 private:
  // A player's taps in one session; the oldest ask goes when more are waiting.
  static constexpr size_t kMostAskedExchanges = 16;
  std::deque<int> askedExchanges_;
};

}  // namespace gh

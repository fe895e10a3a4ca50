#pragma once
#include <cstdint>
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
  bool useCoinByNumber(int diamonds);
  // Order request c75; amountB -1 means "the same as amountA".
  bool getOrderInfo(int payType, int goodsId, int amountA, int amountB, int value, int last);
  bool getGameConfig(const GameConfig& config);
};

}  // namespace gh

#pragma once
#include <string>

#include "platform/Geometry.h"

// Puts the red-packet button on the current screen for the event's 14 days and opens the dialog
// by itself on the days a packet waits.
class RedPacketManage {
 public:
  static constexpr const char* kButtonName = "RedPacketBtn";
  static constexpr int kDialogDepth = 10;

  static RedPacketManage* getInstance();

  void ShowBtnAtHall(const gh::Vec2& position, const std::string& picture);
  void ShowTipAtHall();
  void showRedPacketLayer();

 private:
  RedPacketManage() = default;
};

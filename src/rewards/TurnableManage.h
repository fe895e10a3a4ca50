#pragma once
#include <string>

#include "platform/Geometry.h"

// Puts the prize wheel's button, over a small turning wheel, on the current screen.
class TurnableManage {
 public:
  static constexpr const char* kButtonName = "TurnableBtn";
  static constexpr const char* kIconName = "TurnableIcon";
  static constexpr int kDialogDepth = 10;

  static TurnableManage* getInstance();

  void ShowBtnAtHall(const gh::Vec2& position, const std::string& picture);
  void showTurnableLayer();

 private:
  TurnableManage() = default;
};

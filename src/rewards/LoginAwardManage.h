#pragma once
#include <string>

#include "platform/Geometry.h"

// Puts the sign-in button on the current screen and opens the sign-in dialog, by itself once a
// day until the day's reward is claimed.
class LoginAwardManage {
 public:
  static constexpr const char* kButtonName = "LoginAwardBtn";
  static constexpr int kDialogDepth = 10;

  static LoginAwardManage* getInstance();

  // A button from PICTURE at POSITION, at 3/4 scale, that squashes now and then and opens the dialog.
  void ShowBtnAtHall(const gh::Vec2& position, const std::string& picture);
  // Opens the dialog when nothing was claimed today.
  void ShowTipAtHall();
  void showLoginLayer();

 private:
  LoginAwardManage() = default;
};

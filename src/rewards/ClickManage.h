#pragma once
#include <string>

#include "platform/Geometry.h"

// The tapping game's entry: a button that a screen (the tile game's result) puts on itself, and
// the dialog it opens on the current screen.
class ClickManage {
 public:
  static constexpr const char* kButtonName = "ClickAwardBtn";
  static constexpr int kDialogDepth = 10;

  static ClickManage* getInstance();

  void ShowBtnAtHall(const gh::Vec2& position, const std::string& picture);
  // A new play at depth 10 on the current screen.
  void showClickLayer();

 private:
  ClickManage() = default;
};

#pragma once
#include <functional>

#include "platform/Node.h"
#include "platform/ui/Button.h"

// The way back from a screen that a desktop window or a browser can reach: the round arrow at the
// top left, in one look on every screen, does what the back key does there. attach() wires both to
// the same action, so the two cannot drift apart.
class BackButton {
 public:
  static constexpr const char* kName = "Button_back_screen";
  static constexpr const char* kPicture = "public/back_screen.png";
  static constexpr const char* kPressedPicture = "public/back_screen_p.png";
  // Above a screen's own content (a scrolling map, a layout), under its dialogs, which dim it and
  // take its touches and the back key while they are open.
  static constexpr int kZOrder = 4;

  // Adds the button to SCREEN at the top left and listens there for the back key; either runs
  // GO_BACK.
  static gh::ui::Button* attach(gh::Node* screen, std::function<void()> goBack);
};

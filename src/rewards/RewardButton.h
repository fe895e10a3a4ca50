#pragma once
#include <functional>
#include <string>

#include "platform/Geometry.h"
#include "platform/Node.h"
#include "platform/ui/Button.h"

// The buttons the reward managers put on the current screen.
class RewardButton {
 public:
  static constexpr float kScale = 0.75f;

  // A button from PICTURE named NAME at POSITION and 3/4 scale on the running screen, calling OPEN
  // when released on it; null when no screen runs. A button of that name already there is replaced.
  static gh::ui::Button* place(const std::string& name, const gh::Vec2& position, const std::string& picture,
                               std::function<void()> open);
  // The running screen, where the managers put their buttons and dialogs.
  static gh::Node* currentScreen();
};

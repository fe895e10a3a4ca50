/*
 * Puts the entry button on a screen and opens a new game when it is used.
 */
#include "rewards/ClickManage.h"

#include "rewards/ClickAwardLayer.h"
#include "rewards/RewardButton.h"

ClickManage* ClickManage::getInstance() {
  static ClickManage manage;
  return &manage;
}

void ClickManage::ShowBtnAtHall(const gh::Vec2& position, const std::string& picture) {
  // The captured this is the static instance, so it outlasts the screen's button.
  RewardButton::place(kButtonName, position, picture, [this] { showClickLayer(); });
}

void ClickManage::showClickLayer() {
  if (gh::Ptr<ClickAwardLayer> dialog = ClickAwardLayer::create())
    dialog->showOn(RewardButton::currentScreen(), kDialogDepth);
}

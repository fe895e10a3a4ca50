/*
 * Puts the turning icon and the button on the current screen, and opens the dialog from the
 * button's callback. The single instance is made on first use and holds no data, so what is shown
 * lives in the screen's nodes.
 */
#include "rewards/TurnableManage.h"

#include "platform/CompositeActions.h"
#include "platform/IntervalActions.h"
#include "platform/Sprite.h"
#include "rewards/RewardButton.h"
#include "rewards/TurnableLayer.h"

TurnableManage* TurnableManage::getInstance() {
  static TurnableManage manage;
  return &manage;
}

void TurnableManage::ShowBtnAtHall(const gh::Vec2& position, const std::string& picture) {
  gh::Node* screen = RewardButton::currentScreen();
  if (!screen) return;
  // Showing the button again replaces the old icon instead of adding a second one.
  screen->removeChildByName(kIconName);
  gh::Ptr<gh::Sprite> wheel = gh::Sprite::create("turntableSystem/icon_pan.png");
  wheel->setName(kIconName);
  wheel->setPosition(position);
  // One full turn every two seconds, for as long as the icon lives.
  wheel->runAction(gh::RepeatForever::create(gh::RotateBy::create(2.0f, 360.0f)));
  screen->addChild(wheel);
  RewardButton::place(kButtonName, position, picture, [this] { showTurnableLayer(); });
}

void TurnableManage::showTurnableLayer() {
  if (gh::Ptr<TurnableLayer> dialog = TurnableLayer::create())
    dialog->showOn(RewardButton::currentScreen(), kDialogDepth);
}

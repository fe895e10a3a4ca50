/*
 * Offers the sign-in dialog on the current screen, through an animated button or by opening it
 * unasked while the last claim is not from today. No sign-in state is held here: the tip check
 * builds a LoginAwardRun on the spot and the dialog has its own, both over the same store.
 */
#include "rewards/LoginAwardManage.h"

#include "platform/Clock.h"
#include "platform/CompositeActions.h"
#include "platform/IntervalActions.h"
#include "platform/SettingsStore.h"
#include "rewards/LoginAwardLayer.h"
#include "rewards/LoginAwardRun.h"
#include "rewards/RewardButton.h"

LoginAwardManage* LoginAwardManage::getInstance() {
  static LoginAwardManage manage;
  return &manage;
}

void LoginAwardManage::ShowBtnAtHall(const gh::Vec2& position, const std::string& picture) {
  gh::ui::Button* button = RewardButton::place(kButtonName, position, picture, [this] { showLoginLayer(); });
  if (!button) return;
  // The last step returns to 0.75 by 0.75, which is RewardButton::kScale, so each round starts
  // from the placed size; a change of kScale needs a change here.
  button->runAction(gh::RepeatForever::create(gh::Sequence::create(
      gh::DelayTime::create(2.0f), gh::ScaleTo::create(0.15f, 0.85f, 0.6f),
      gh::ScaleTo::create(0.15f, 0.6f, 0.9f), gh::ScaleTo::create(0.08f, 0.8f, 0.7f),
      gh::ScaleTo::create(0.08f, 0.73f, 0.77f), gh::ScaleTo::create(0.08f, 0.75f, 0.75f))));
}

void LoginAwardManage::ShowTipAtHall() {
  LoginAwardRun run(gh::SettingsStore::instance(), gh::Clock::instance());
  // Looks at the last claim date alone; a broken run is not restarted until the dialog opens and
  // calls today().
  if (!run.isSameDay(LoginAwardRun::kLastDateKey, false)) showLoginLayer();
}

void LoginAwardManage::showLoginLayer() {
  if (gh::Ptr<LoginAwardLayer> dialog = LoginAwardLayer::create())
    dialog->showOn(RewardButton::currentScreen(), kDialogDepth);
}

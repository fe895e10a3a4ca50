/*
 * Decides from the stored week whether the current screen gets the event's button and whether the
 * dialog opens unasked. No week is kept between calls, so each decision is made on a newly built
 * RedPacketWeek over the shared store and clock.
 */
#include "rewards/RedPacketManage.h"

#include "platform/Clock.h"
#include "platform/Random.h"
#include "platform/SettingsStore.h"
#include "rewards/RedPacketLayer.h"
#include "rewards/RedPacketWeek.h"
#include "rewards/RewardButton.h"

namespace {
RedPacketWeek week() {
  return RedPacketWeek(gh::SettingsStore::instance(), gh::Clock::instance(), gh::Random::instance());
}
}  // namespace

RedPacketManage* RedPacketManage::getInstance() {
  static RedPacketManage manage;
  return &manage;
}

void RedPacketManage::ShowBtnAtHall(const gh::Vec2& position, const std::string& picture) {
  if (week().showsHallButton())
    RewardButton::place(kButtonName, position, picture, [this] { showRedPacketLayer(); });
}

void RedPacketManage::ShowTipAtHall() {
  // This check does not mark missed days or restart the event; the dialog does that in its init().
  if (week().offersPacket()) showRedPacketLayer();
}

void RedPacketManage::showRedPacketLayer() {
  if (gh::Ptr<RedPacketLayer> dialog = RedPacketLayer::create())
    dialog->showOn(RewardButton::currentScreen(), kDialogDepth);
}

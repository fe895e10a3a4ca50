/*
 * Shows the wheel and plays back results that TurnableSpins has already decided and paid. A press
 * on the draw button runs startDraw(), which stores the result in spin_, locks the button and
 * turns the pointer; when the turn ends, setDrawStatus_after() unlocks the button and opens the
 * popups from spin_. The animation decides nothing, so closing the dialog halfway costs the player
 * no prize.
 */
#include "rewards/TurnableLayer.h"

#include <string>

#include "bridge/JavaBridge.h"
#include "kit/UIUtils.h"
#include "platform/Clock.h"
#include "platform/CompositeActions.h"
#include "platform/EaseActions.h"
#include "platform/InstantActions.h"
#include "platform/IntervalActions.h"
#include "platform/Random.h"
#include "platform/SettingsStore.h"
#include "platform/Sprite.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Text.h"
#include "rewards/DrawAward.h"
#include "rewards/RewardPictures.h"
#include "rewards/RewardPopup.h"

namespace {
constexpr const char* kClose = "Button_close";
constexpr const char* kDraw = "Button_draw";
constexpr const char* kTipPicture = "turntableSystem/tip.png";

const RewardPopup::Look kSectorLook{"AwardNode",
                                    "turntableSystem/prop_show_bg.png",
                                    "turntableSystem/ok.png",
                                    "Button_close_node",
                                    "turntableSystem/number_altas_r_score.png",
                                    50,
                                    180,
                                    120};
// The node names differ from the sector look's because one spin can open both popups together.
const RewardPopup::Look kTotalLook{"AwardNode_count",
                                   "turntableSystem/prop_show_bg_1.png",
                                   "turntableSystem/ok.png",
                                   "Button_close_node_count",
                                   "turntableSystem/number_altas_r_score.png",
                                   50,
                                   180,
                                   120};
const gh::Vec2 kPopupAt{gh::kDesignWidth / 2.0f, gh::kDesignHeight / 2.0f + 70};

void setPicture(gh::Node* root, const std::string& name, const std::string& picture) {
  // A node that is absent or is not an image view is skipped, so a layout lacking one picture
  // still opens.
  if (auto* image = dynamic_cast<gh::ui::ImageView*>(UIUtils::seekNodeByName(root, name)))
    image->loadTexture(picture);
}
}  // namespace

gh::Ptr<TurnableLayer> TurnableLayer::create() {
  gh::Ptr<TurnableLayer> layer = gh::make<TurnableLayer>();
  return layer->init() ? layer : nullptr;
}

TurnableLayer::TurnableLayer()
    : spins_(gh::SettingsStore::instance(), gh::Clock::instance(), gh::Random::instance()) {}

bool TurnableLayer::init() {
  if (!initWithLayout(kName, kLayoutFile, "Image_bg", kDim)) return false;
  for (const char* name : {kClose, kDraw})
    UIUtils::initButtonTouch(this, name,
                             [this](gh::Ref* sender, auto type) { touchBtnCallBack(sender, type); });
  // Either lookup may give null; the spin code tests both pointers before using them.
  drawButton_ = dynamic_cast<gh::ui::Button*>(UIUtils::seekNodeByName(this, kDraw));
  pointer_ = UIUtils::seekNodeByName(this, "Image_point");
  showDrawAwardData();
  return true;
}

void TurnableLayer::showDrawAwardData() {
  UIUtils::setText(this, "Label_count", std::to_string(spins_.spinsEver()));
  for (size_t i = 0; i < DrawPropAward.size(); ++i) {
    // Layout nodes are numbered from 1 and the prize tables from 0, so entry 0 fills
    // "Image_prop_1".
    const std::string n = std::to_string(i + 1);
    setPicture(this, "Image_prop_" + n, RewardPictures::wheel(DrawPropAward[i].propId));
    UIUtils::setText(this, "Label_prop_describe_" + n, DrawPropAward[i].name);
  }
  for (size_t i = 0; i < DrawCountPropAward.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    setPicture(this, "Image_prop_icon_" + n, RewardPictures::wheel(DrawCountPropAward[i].propId));
    UIUtils::setText(this, "Label_draw_prop_" + n, std::to_string(DrawCount[i]) + "次");
    UIUtils::setText(this, "Label_draw_prop_count_" + n, DrawCountPropAward[i].name);
  }
  // Clears yesterday's count before a spin can be asked for, since canSpin() looks at the count
  // alone and not at the date. The total shown above is not affected.
  spins_.startDay();
}

void TurnableLayer::startDraw() {
  xGetNativeHall();
  // The prize is in the wallet when this returns; what follows is display.
  spin_ = spins_.spin();
  if (!spin_) {
    showSpinsUsedUp();
    return;
  }
  setDrawStatus_before();
  // Without a pointer there is no animation to wait for, so the result is shown at once.
  if (!pointer_) {
    setDrawStatus_after();
    return;
  }
  // The turn is relative and relies on setDrawStatus_before() having put the pointer back to 0.
  // Sector 3 turns 1800 + 135 = 1935 degrees and stops at 135; from any other start it would point
  // at the wrong sector.
  pointer_->runAction(gh::Sequence::create(
      gh::EaseSineOut::create(gh::RotateBy::create(kSpinSeconds, TurnableSpins::pointerTurn(spin_->sector))),
      gh::CallFunc::create([this] { setDrawStatus_after(); })));
}

void TurnableLayer::showSpinsUsedUp() {
  // Repeated presses replace the tip instead of stacking copies, and its two seconds start again.
  removeChildByName("TurnableTip");
  gh::Ptr<gh::Sprite> tip = gh::Sprite::create(kTipPicture);
  tip->setName("TurnableTip");
  tip->setPosition(gh::kDesignWidth / 2.0f, gh::kDesignHeight / 2.0f);
  addChild(tip, 2);
  tip->runAction(
      gh::Sequence::create(gh::DelayTime::create(2.0f), gh::FadeOut::create(0.5f), gh::RemoveSelf::create()));
}

void TurnableLayer::setDrawStatus_before() {
  if (pointer_) pointer_->setRotation(0);
  // Locked until the pointer stops, as a second spin would overwrite spin_ before its popups had
  // been shown.
  if (drawButton_) drawButton_->setEnabled(false);
  UIUtils::setText(this, "Label_count", std::to_string(spin_->spinsEver));
}

void TurnableLayer::setDrawStatus_after() {
  if (drawButton_) drawButton_->setEnabled(true);
  if (!spin_) return;
  // The spin-total popup opens first and the sector's after it, so the sector's prize is the one
  // seen on top.
  if (spin_->totalPrize) showGetAward(*spin_->totalPrize, true);
  showGetAward(spin_->sector, false);
}

void TurnableLayer::showGetAward(int index, bool isSpinTotalPrize) {
  // The flag chooses the table that index refers to: a spin-total prize or a wheel sector.
  const DrawAward& prize = isSpinTotalPrize ? DrawCountPropAward[index] : DrawPropAward[index];
  gh::Ptr<RewardPopup> popup =
      RewardPopup::create(isSpinTotalPrize ? kTotalLook : kSectorLook, RewardPictures::wheel(prize.propId),
                          prize.count, kPopupAt);
  if (popup) popup->showOn(this, 1);
}

void TurnableLayer::touchBtnCallBack(gh::Ref* sender, gh::ui::Widget::TouchEventType type) {
  auto* button = dynamic_cast<gh::Node*>(sender);
  // Only a finished press counts, and presses that arrive while the dialog is closing are dropped,
  // so no spin starts then.
  if (!button || type != gh::ui::Widget::TouchEventType::Ended || isClosing()) return;
  if (button->getName() == kDraw)
    startDraw();
  else if (button->getName() == kClose)
    close();
}

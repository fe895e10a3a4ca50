/*
 * Drives the tapping dialog around a ClickAwardPlay that holds the round's state. Creation loads
 * the layout, adds a bar and a time label in code and schedules updateTime, which turns frame time
 * into fixed ticks of the play. Presses arrive in touchBtnCallBack, where a tap raises the play's
 * count and the bar is redrawn from it. The tick that passes the limit leads to endPlay, which
 * stops the schedule, pays the notes and then shows them.
 */
#include "rewards/ClickAwardLayer.h"

#include "bridge/JavaBridge.h"
#include "kit/UIUtils.h"
#include "platform/Random.h"
#include "platform/SettingsStore.h"
#include "platform/Sprite.h"
#include "rewards/RewardPopup.h"

namespace {
constexpr const char* kCharge = "Button_charge";
constexpr const char* kClose = "Button_close";
constexpr const char* kUpdateKey = "updateTime";
// A frame of exactly one tick may add up to a hair less than one in floats.
constexpr float kTickSlack = 1e-4f;
constexpr gh::Color4B kTimeColor{90, 60, 20, 255};

const RewardPopup::Look kAwardLook{"AwardNode",
                                   "clickSystem/prop_show_bg.png",
                                   "clickSystem/ok.png",
                                   "Button_close_node",
                                   "clickSystem/number_altas_r_score.png",
                                   60,
                                   180,
                                   130};
}  // namespace

gh::Ptr<ClickAwardLayer> ClickAwardLayer::create() {
  gh::Ptr<ClickAwardLayer> layer = gh::make<ClickAwardLayer>();
  return layer->init() ? layer : nullptr;
}

ClickAwardLayer::ClickAwardLayer() : play_(gh::Random::instance()) {}

bool ClickAwardLayer::init() {
  if (!initWithLayout(kName, kLayoutFile, "Image_bg", kDim)) return false;
  for (const char* name : {kCharge, kClose})
    UIUtils::initButtonTouch(this, name,
                             [this](gh::Ref* sender, auto type) { touchBtnCallBack(sender, type); });
  chargeButton_ = dynamic_cast<gh::ui::Button*>(UIUtils::seekNodeByName(this, kCharge));

  gh::Ptr<gh::ProgressTimer> bar =
      gh::ProgressTimer::create(gh::Sprite::create("clickSystem/loading_bg.png"));
  bar->setName("ClickProgress");
  bar->setPosition(270, 415);
  bar->setScale(0.75f);
  bar->setPercentage(0);
  // The child list keeps the bar alive after the local pointer goes, so a plain pointer will do
  // here, as for the label below.
  bar_ = bar.get();
  addChild(bar);

  gh::Ptr<gh::Label> timeLeft = gh::Label::createWithSystemFont("", "Helvetica", 26);
  timeLeft->setName("ClickTimeLeft");
  timeLeft->setTextColor(kTimeColor);
  timeLeft->setPosition(270, 452);
  timeLeft_ = timeLeft.get();
  addChild(timeLeft);
  showTimeLeft();
  schedule([this](float dt) { updateTime(dt); }, kUpdateKey);
  return true;
}

void ClickAwardLayer::updateTime(float elapsed) {
  sinceTick_ += elapsed;
  // A slow frame runs several ticks: 0.05 s holds three of 1/60 s. The remainder waits in
  // sinceTick_ for the next frame, and may be a hair below zero because of the slack.
  while (sinceTick_ + kTickSlack >= kTickSeconds && !play_.isOver()) {
    sinceTick_ -= kTickSeconds;
    if (play_.tick()) endPlay();
  }
  showTimeLeft();
}

// "剩余 4.9 秒": the time left of the round, in tenths.
void ClickAwardLayer::showTimeLeft() {
  const int tenths = play_.tenthsLeft();
  // Up to six ticks share a tenth, so the text is rebuilt just when the tenth changes. The initial
  // -1 matches no real value, which makes the call in init fill the label.
  if (tenths == shownTenths_) return;
  shownTenths_ = tenths;
  timeLeft_->setString("剩余 " + std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " 秒");
}

void ClickAwardLayer::endPlay() {
  xGetInsert(1);
  if (chargeButton_) chargeButton_->setEnabled(false);
  unschedule(kUpdateKey);
  showGetAward(ClickAwardPlay::notesFor(play_.taps()));
}

void ClickAwardLayer::showGetAward(int notes) {
  // Paid before the popup is made, so the notes are kept even if no popup can be created.
  ClickAwardPlay::pay(gh::SettingsStore::instance(), notes);
  if (gh::Ptr<RewardPopup> popup = RewardPopup::create(kAwardLook, "clickSystem/prop_1.png", notes))
    popup->showOn(this, 1);
}

void ClickAwardLayer::touchBtnCallBack(gh::Ref* sender, gh::ui::Widget::TouchEventType type) {
  auto* button = dynamic_cast<gh::Node*>(sender);
  if (!button || type != gh::ui::Widget::TouchEventType::Ended || isClosing()) return;
  if (button->getName() == kCharge) {
    play_.tap();
    if (bar_) bar_->setPercentage(play_.percent());
  } else if (button->getName() == kClose) {
    close();
  }
}

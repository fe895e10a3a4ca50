/*
 * Runs the red packet dialog, which opens in one of two forms: a closed packet when the week
 * offers one, otherwise the table of the week's amounts. The table is loaded in both cases but
 * stays hidden behind the packet. Opening the packet goes through week_ first, then plays a flip
 * whose end fills and reveals the table. When the last day is settled the table offers the
 * exchange, which replaces it with a popup and removes the whole layer after a delay.
 */
#include "rewards/RedPacketLayer.h"

#include <cstdio>
#include <string>

#include "kit/UIUtils.h"
#include "platform/Clock.h"
#include "platform/CompositeActions.h"
#include "platform/InstantActions.h"
#include "platform/IntervalActions.h"
#include "platform/Label.h"
#include "platform/LabelAtlas.h"
#include "platform/Random.h"
#include "platform/SettingsStore.h"
#include "platform/Sprite.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LayoutLoader.h"
#include "platform/ui/TextAtlas.h"
#include "rewards/RedPacketManage.h"
#include "rewards/RewardButton.h"
#include "rewards/RewardPopup.h"

namespace {
constexpr const char* kOpen = "open";
constexpr const char* kGet = "Button_get";
constexpr const char* kClose = "Button_close";
// Degrees, so a full turn of the light takes 36 seconds.
constexpr float kTurnPerSecond = 10.0f;
const gh::Vec2 kCentre{gh::kDesignWidth / 2.0f, gh::kDesignHeight / 2.0f};
// The exchange popup: its count drawn larger than its digit cells, and its captions.
constexpr float kCountScale = 1.5f;
constexpr float kTitleFont = 34, kHintFont = 20;
constexpr gh::Color4B kCaptionColour{140, 40, 30, 255};

// Two decimals at all times: 1.5 becomes "1.50". The size limit cuts an overlong text instead of
// overrunning the buffer.
std::string money(double amount) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", amount);
  return text;
}

// A line of text centred on the exchange popup's panel.
gh::Ptr<gh::Label> caption(const std::string& text, float fontSize, float y) {
  gh::Ptr<gh::Label> label = gh::Label::createWithSystemFont(text, "Helvetica", fontSize, gh::Size{},
                                                             gh::TextAlign::Center, gh::TextVAlign::Top);
  label->setTextColor(kCaptionColour);
  label->setAnchorPoint({0.5f, 0.5f});
  label->setPosition(280, y);
  return label;
}

gh::Ptr<gh::Action> turningForever() {
  // RotateBy is relative, so each repeat carries on from the angle reached and the turning shows
  // no jump.
  return gh::RepeatForever::create(gh::RotateBy::create(1.0f, kTurnPerSecond));
}

gh::Ptr<gh::Action> popIn() {
  // Overshoots and settles at full size in 0.45 s in all; the caller sets the group's scale to 0
  // beforehand so that it grows from nothing.
  return gh::Sequence::create(gh::ScaleTo::create(0.2f, 1.1f), gh::ScaleTo::create(0.1f, 0.9f),
                              gh::ScaleTo::create(0.08f, 1.05f), gh::ScaleTo::create(0.07f, 1.0f));
}

gh::Ptr<gh::Action> shakeNowAndThen(gh::Node* group) {
  std::vector<gh::Ptr<gh::Action>> steps{gh::DelayTime::create(2.0f)};
  // The turns are relative and must add up to 0, or the group would end each shake tilted a little
  // further. As listed they swing between 2.5 and -2.5 degrees and end upright after 0.8 s.
  for (float degrees : {2.5f, -5.0f, 5.0f, -5.0f, 5.0f, -5.0f, 5.0f, -2.5f})
    steps.push_back(gh::RotateBy::create(0.1f, degrees));
  // The group owns this action, so it is captured as a plain pointer; an owning one would form a
  // cycle that keeps the group alive.
  steps.push_back(gh::CallFunc::create([group] { group->setPosition(kCentre); }));
  return gh::RepeatForever::create(gh::Sequence::create(std::move(steps)));
}
}  // namespace

gh::Ptr<RedPacketLayer> RedPacketLayer::create() {
  gh::Ptr<RedPacketLayer> layer = gh::make<RedPacketLayer>();
  return layer->init() ? layer : nullptr;
}

RedPacketLayer::RedPacketLayer()
    : week_(gh::SettingsStore::instance(), gh::Clock::instance(), gh::Random::instance()) {}

bool RedPacketLayer::init() {
  initModal(kDim);
  setName(kName);
  gh::Ptr<gh::ui::Widget> layout = gh::ui::LayoutLoader::load(kLayoutFile);
  if (!layout) return false;
  table_ = layout.get();
  // Hidden until showRedPacketResult fills it, so the table does not show through behind a closed
  // packet.
  table_->setVisible(false);
  addChild(layout);
  // The buttons are addressed by name under this layer, so the layout has to be added as a child
  // before this loop.
  for (const char* name : {kGet, kClose})
    UIUtils::initButtonTouch(this, name,
                             [this](gh::Ref* sender, auto type) { touchBtnCallBack(sender, type); });
  week_.updateRedPacketData();
  if (week_.offersPacket()) {
    showRedPacketAction();
  } else {
    showRedPacketResult();
    setPanel(UIUtils::seekNodeByName(table_, "Image_bg"));
  }
  return true;
}

void RedPacketLayer::showRedPacketAction() {
  gh::Ptr<gh::Node> group = gh::Node::create();
  group->setName("RedPacketNode");
  group->setPosition(kCentre);
  gh::Ptr<gh::Sprite> light = gh::Sprite::create("redpacket/light.png");
  light->setScale(0.75f);
  light->runAction(turningForever());
  group->addChild(light, -1);
  gh::Ptr<gh::Sprite> envelope = gh::Sprite::create("redpacket/player_bg.png");
  envelope->setScale(0.5f);
  group->addChild(envelope);
  gh::Ptr<gh::ui::Button> open = gh::ui::Button::create("redpacket/open.png");
  open->setName(kOpen);
  open->setPosition(0, -80);
  open->setScale(0.5f);
  // This button is made in code and not part of the layout, so it gets its listener directly, but
  // it reports to the same handler as the others.
  open->addTouchEventListener([this](gh::ui::Widget* sender, auto type) { touchBtnCallBack(sender, type); });
  group->addChild(open);
  group->setScale(0.0f);
  group->runAction(gh::Sequence::create(popIn(), shakeNowAndThen(group.get())));
  // Stays null when the dialog opens on the table; openPacket checks for that.
  packet_ = group.get();
  addChild(group);
}

void RedPacketLayer::openPacket() {
  gh::Node* open = packet_ ? packet_->getChildByName(kOpen) : nullptr;
  // The button is looked up before week_.open() is called, so the week is left alone when there is
  // nothing to run the flip on.
  if (!open || !week_.open()) return;
  // The flip lasts a second; without this a further tap in that time could start the opening
  // again.
  if (auto* button = dynamic_cast<gh::ui::Button*>(open)) button->setTouchEnabled(false);
  // Taking the x scale from 0.5 to -0.5 and back mirrors the button through zero width, which
  // looks like a spinning coin. The size 0.5 matches the scale it was given when built.
  open->runAction(gh::Sequence::create(gh::ScaleTo::create(0.5f, -0.5f, 0.5f),
                                       gh::ScaleTo::create(0.5f, 0.5f, 0.5f), gh::CallFunc::create([this] {
                                         showRedPacketResult();
                                         packet_->setVisible(false);
                                       })));
}

void RedPacketLayer::showRedPacketResult() {
  // Read again here because the amounts may have changed since init, by the packet just opened.
  week_.updateRedPacketData();
  table_->setVisible(true);
  for (int day = 1; day <= RedPacketWeek::kDays; ++day) {
    auto* slot =
        dynamic_cast<gh::ui::ImageView*>(UIUtils::seekNodeByName(table_, "Image_day_" + std::to_string(day)));
    if (!slot) continue;
    const float amount = week_.amount(day);
    // Missed is a marker value and is compared first. An amount of 1.5 gets the "get" picture and
    // the label "1.50", while 0 gets the "no" picture and a hidden label.
    slot->loadTexture(amount == RedPacketWeek::kMissed ? "redpacket/miss_bg.png"
                      : amount > 0                     ? "redpacket/get_bg.png"
                                                       : "redpacket/no_bg.png");
    if (auto* label =
            dynamic_cast<gh::ui::TextAtlas*>(UIUtils::seekNodeByName(slot, "AtlasLabel_day_money"))) {
      label->setVisible(amount > 0);
      label->setString(money(amount));
    }
  }
  if (auto* total = dynamic_cast<gh::ui::TextAtlas*>(UIUtils::seekNodeByName(table_, "AtlasLabel_money")))
    total->setString(money(week_.total()));
  // A last day still at 0 means the week is running: the table can be closed but not exchanged.
  // With any other value the two buttons swap.
  const bool weekOpen = week_.amount(RedPacketWeek::kDays) == 0;
  if (gh::Node* close = UIUtils::seekNodeByName(table_, kClose)) close->setVisible(weekOpen);
  if (gh::Node* get = UIUtils::seekNodeByName(table_, kGet)) get->setVisible(!weekOpen);
}

void RedPacketLayer::exchange() {
  const std::optional<int> notes = week_.exchange();
  // Without a result nothing on screen changes and the table stays open.
  if (!notes) return;
  table_->setVisible(false);
  // The entry button belongs to the screen below, not to this layer, so it is fetched from there;
  // either lookup may find nothing.
  if (gh::Node* screen = RewardButton::currentScreen())
    if (gh::Node* button = screen->getChildByName(RedPacketManage::kButtonName)) button->setVisible(false);
  showGetAward(*notes);
}

void RedPacketLayer::showGetAward(int notes) {
  // Positions of the parts added below are in the panel's own coordinates, centred on x = 280, and
  // scale along with the panel.
  gh::Ptr<gh::Sprite> panel = gh::Sprite::create("redpacket/prop_show_bg.png");
  panel->setName("ExchangeNode");
  panel->setPosition(kCentre);
  panel->setScale(RewardPopup::kPanelScale);
  gh::Ptr<gh::Sprite> light = gh::Sprite::create("redpacket/result_light.png");
  light->setPosition(280, 180);
  light->setScale(0.75f);
  light->runAction(turningForever());
  panel->addChild(light);
  gh::Ptr<gh::Sprite> prop = gh::Sprite::create("redpacket/prop_1.png");
  prop->setPosition(280, 140);
  panel->addChild(prop);
  // The digit picture has cells of 18 by 40 starting at '+', which puts '0' in the sixth cell.
  gh::Ptr<gh::LabelAtlas> count =
      gh::LabelAtlas::create(std::to_string(notes), "redpacket/number_altas_r_score.png", 18, 40, '+');
  count->setName("AwardCount");
  count->setAnchorPoint({0.5f, 0.5f});
  count->setPosition(280, 60);
  count->setScale(kCountScale);
  count->setColor(RewardPopup::kCountColour);
  panel->addChild(count);
  panel->addChild(caption("兑换成功", kTitleFont, 222));
  panel->addChild(caption("音符已到账，稍后自动关闭", kHintFont, 28));
  addChild(panel);
  // Run on the layer and not on the panel, so RemoveSelf takes away the whole dialog, popup
  // included.
  runAction(gh::Sequence::create(gh::DelayTime::create(kCloseAfterExchange), gh::RemoveSelf::create()));
}

void RedPacketLayer::touchBtnCallBack(gh::Ref* sender, gh::ui::Widget::TouchEventType type) {
  auto* button = dynamic_cast<gh::Node*>(sender);
  // A release inside the button counts; other phases are ignored, as is any press once the dialog
  // is closing.
  if (!button || type != gh::ui::Widget::TouchEventType::Ended || isClosing()) return;
  const std::string& name = button->getName();
  if (name == kOpen)
    openPacket();
  else if (name == kGet)
    exchange();
  else if (name == kClose)
    close();
}

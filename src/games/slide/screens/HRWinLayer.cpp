/*
 * Builds the dialog shown after a solve and carries out its three choices. init() reads the solved
 * level and the grid size from the records, lays the box on a dark picture, has showTimes()
 * compare the two stored times and addButtons() wire the choices, and ends with
 * playNextAfterSolve(). Because level_ is read before that call, it keeps the solved level while
 * the store serves the next game. again() and next() both rest on this: the first writes level_
 * back, the second opens the game on what is stored.
 */
#include "games/slide/screens/HRWinLayer.h"

#include <algorithm>
#include <functional>
#include <string>

#include "bridge/JavaBridge.h"
#include "games/slide/HRLevelReader.h"
#include "games/slide/HRRecords.h"
#include "games/slide/screens/HRFlow.h"
#include "games/slide/screens/HRTipBox.h"
#include "games/slide/screens/HRVisibleRect.h"
#include "kit/DigitCounter.h"
#include "platform/Audio.h"
#include "platform/Label.h"
#include "platform/LabelAtlas.h"
#include "platform/SettingsStore.h"
#include "platform/Sprite.h"
#include "platform/ui/Button.h"

namespace {
constexpr float kScale = 0.75f;
constexpr float kUnitFontSize = 35;
constexpr int kDigitWidth = 22;
constexpr int kDigitHeight = 30;
constexpr float kMaxDigitScale = 1.6f;
constexpr float kUnitGap = 4;
// The unit "s" after a time starts at its point, with its letter on the digits' base line.
constexpr gh::Vec2 kUnitAnchor{0, 0.08f};

void addSprite(gh::Node* parent, const std::string& picture, gh::Vec2 at, const std::string& name = {}) {
  gh::Ptr<gh::Sprite> sprite = gh::Sprite::create(picture);
  sprite->setPosition(at);
  if (!name.empty()) sprite->setName(name);
  parent->addChild(sprite);
}

void addButton(gh::Node* box, const char* name, const char* normal, const char* pressed, gh::Vec2 at,
               std::function<void()> action) {
  gh::Ptr<gh::ui::Button> button = gh::ui::Button::create(normal, pressed);
  button->setName(name);
  button->setPosition(at);
  // The listener takes the action over by move, so the caller may pass a temporary lambda; it then
  // lives as long as the listener does.
  button->addClickEventListener([action = std::move(action)](gh::ui::Widget*) { action(); });
  box->addChild(button);
}

// The digits of a time as large as the room before its unit allows, up to kMaxDigitScale.
float digitScale(int seconds, float room) {
  // showTimes() leaves a room of 135 - 70 - 4 = 61 units. One digit would scale to 61 / 22 = 2.77
  // and is held at 1.6, two get 61 / 44 = 1.39 and three 61 / 66 = 0.92, so a longer time shrinks
  // before it reaches the unit.
  const float width = kDigitWidth * static_cast<float>(std::to_string(seconds).size());
  return std::min(kMaxDigitScale, room / width);
}

// A time in the tile digits with the unit "s" after it.
void addSeconds(gh::Node* box, const char* name, int seconds, gh::Vec2 digitsAt, gh::Vec2 unitAt) {
  gh::Ptr<gh::LabelAtlas> digits = gh::LabelAtlas::create("", "1-9.png", kDigitWidth, kDigitHeight, '0');
  digits->setName(name);
  digits->setPosition(digitsAt);
  digits->setScale(digitScale(seconds, unitAt.x - digitsAt.x - kUnitGap));
  DigitCounter::set(digits.get(), seconds);
  box->addChild(digits);
  gh::Ptr<gh::Label> unit = gh::Label::createWithSystemFont("s", "", kUnitFontSize);
  unit->setAnchorPoint(kUnitAnchor);
  unit->setPosition(unitAt);
  box->addChild(unit);
}
}  // namespace

gh::Ptr<HRWinLayer> HRWinLayer::create() {
  gh::Ptr<HRWinLayer> layer = gh::make<HRWinLayer>();
  return layer->init() ? layer : nullptr;
}

bool HRWinLayer::init() {
  setName(kName);
  initModal(HRTipBox::kNoDim);
  gh::SettingsStore& store = gh::SettingsStore::instance();
  gh::HRRecords records(store);
  level_ = records.presentLevel();
  n_ = records.chosenSize();
  xGetInsert(level_);

  gh::Ptr<gh::Sprite> veil = gh::Sprite::create("over/black.png");
  veil->setPosition(HRVisibleRect::center());
  // The scale also applies to everything placed under the veil, so the offsets below are in
  // unscaled picture units: the light's 100 above the middle shows as 75.
  veil->setScale(kScale);
  addChild(veil);
  const gh::Size screen = veil->getContentSize();
  addSprite(veil.get(), "over/light.png", {screen.width / 2, screen.height / 2 + 100});
  gh::Ptr<gh::Sprite> box = gh::Sprite::create("over/tk_bg.png");
  box->setPosition(screen.width / 2, screen.height / 2);
  veil->addChild(box);
  setPanel(box.get());
  showTimes(box.get());
  addButtons(box.get());

  records.playNextAfterSolve(level_);
  return true;
}

void HRWinLayer::showTimes(gh::Node* box) {
  const gh::SettingsStore& store = gh::SettingsStore::instance();
  const int time = store.getInt(gh::HRRecords::levelTimeKey(n_, level_), 0);
  const int best = store.getInt(gh::HRRecords::minTimeKey(n_, level_), 0);
  // Equal times count as a record, which covers a solve that is itself stored as the best. With a
  // best of 40, a time of 40 gets the record logo and tune, and 41 the slower ones.
  const bool record = best >= time;
  const gh::Size size = box->getContentSize();
  const float bw = size.width;
  const float bh = size.height;
  addSprite(box, record ? "over/logo1.png" : "over/logo2.png", {bw / 2, bh},
            record ? "HRWinLogoRecord" : "HRWinLogoSlower");
  gh::Audio::engine().playEffect(record ? "music/hrdao2.mp3" : "music/hrdao1.mp3");
  addSprite(box, "over/time_caption.png", {bw / 2 - 90, bh / 2 + 83});
  addSprite(box, "over/best_caption.png", {bw / 2 - 90, bh / 2 + 7});
  addSeconds(box, kTimeName, time, {bw / 2 + 70, bh / 2 + 68}, {bw / 2 + 135, bh / 2 + 71});
  addSeconds(box, kBestName, best, {bw / 2 + 70, bh / 2 - 8}, {bw / 2 + 135, bh / 2 - 5});
}

void HRWinLayer::addButtons(gh::Node* box) {
  const gh::Size size = box->getContentSize();
  const float y = size.height / 4 - 30;
  addButton(box, "HRWinBack", "over/back.png", "over/back_1.png", {size.width / 2 - 120, y},
            [] { backToMap(); });
  addButton(box, "HRWinAgain", "over/again.png", "over/again_1.png", {size.width / 2, y},
            [this] { again(); });
  addButton(box, "HRWinNext", "over/next.png", "over/next_1.png", {size.width / 2 + 120, y},
            [this] { next(); });
}

void HRWinLayer::backToMap() { HRFlow::openMap(); }

void HRWinLayer::again() {
  // The game must start on the solved level again, so the stored level is set before the screen
  // opens.
  gh::HRRecords(gh::SettingsStore::instance()).setPresentLevel(level_);
  HRFlow::openGame();
}

void HRWinLayer::next() {
  // Nothing follows the last level, so it leads to the map. Below it no level is written here: the
  // game opens on the one init() left in the store.
  if (level_ >= gh::HRLevelReader::kLevelCount) {
    backToMap();
    return;
  }
  HRFlow::openGame();
}

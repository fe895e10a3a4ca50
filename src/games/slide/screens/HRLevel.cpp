/*
 * Shows the scrolling map of levels for the chosen grid size. init() reads the highest open level
 * once, and buttons, marker, best times and the first scroll all follow from it. Everything on the
 * road is a child of map_, so moving that node scrolls it all; drags, the glide after them and the
 * frame update share its position, and update() keeps it in range. A tap on an open level stores
 * it and starts the game, a tap on a locked one shows a notice.
 */
#include "games/slide/screens/HRLevel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "games/slide/HRGrid.h"
#include "games/slide/HRRecords.h"
#include "games/slide/screens/HRFlow.h"
#include "games/slide/screens/HRPassLevelLayer.h"
#include "games/slide/screens/HRVisibleRect.h"
#include "kit/BackButton.h"
#include "kit/DigitCounter.h"
#include "kit/LevelLock.h"
#include "platform/Director.h"
#include "platform/EaseActions.h"
#include "platform/EventListenerTouchOneByOne.h"
#include "platform/IntervalActions.h"
#include "platform/LabelAtlas.h"
#include "platform/SettingsStore.h"
#include "platform/Sprite.h"
#include "platform/ui/Button.h"

namespace {
constexpr float kScale = 0.75f;
constexpr float kTimeScale = 0.5f;
constexpr int kInertiaTag = 7;
constexpr float kInertiaSeconds = 2.0f;
// A last finger step of 10 units lets the map glide on by 15.
constexpr float kInertiaShare = 1.5f;
constexpr float kScrollInSeconds = 1.0f;
constexpr float kTapSlack = 10;  // a finger that moved more than this scrolled, it did not tap
constexpr int kNumberZ = 1;
constexpr int kMarkerZ = 2;
constexpr float kMarkerBeside = 72;  // from a button's centre to the figure beside it
constexpr int kNoticeZ = 10;

gh::Ptr<gh::LabelAtlas> mapDigits(const std::string& text, float scale, gh::Vec2 at) {
  gh::Ptr<gh::LabelAtlas> label = gh::LabelAtlas::create(text, "level/00-9.png", 27, 36, '0');
  label->setAnchorPoint({0.5f, 0.5f});
  label->setScale(scale);
  label->setPosition(at);
  return label;
}

std::string indexed(const char* stem, int i) { return stem + std::to_string(i); }
}  // namespace

gh::Ptr<gh::Scene> HRLevel::createScene() {
  gh::Ptr<HRLevel> layer = create();
  if (!layer) return nullptr;
  gh::Ptr<gh::Scene> scene = gh::Scene::create();
  scene->addChild(layer);
  return scene;
}

gh::Ptr<HRLevel> HRLevel::create() {
  gh::Ptr<HRLevel> layer = gh::make<HRLevel>();
  return layer->init() ? layer : nullptr;
}

// Levels count from 1 and climb 120 units each: level 1 stands at y = 80, level 3 at 320. Levels 1
// and 2 are on the right, 3 to 6 on the left ((6 - 3) / 4 = 0), 7 to 10 on the right again ((7 -
// 3) / 4 = 1).
gh::Vec2 HRLevel::levelPoint(int i) {
  const gh::Rect visible = HRVisibleRect::getVisibleRect();
  const bool rightSide = i <= 2 || ((i - 3) / 4) % 2 == 1;  // the road changes side every four levels
  return {rightSide ? visible.width / 2 + 30 : visible.width / 4 + 30, 80.0f + 120.0f * (i - 1)};
}

bool HRLevel::init() {
  setName(kName);
  gh::SettingsStore& store = gh::SettingsStore::instance();
  n_ = gh::HRRecords(store).chosenSize();
  if (!gh::HRGrid::isValidSize(n_)) return false;
  // Must be read before the add calls below, which use it for locks and the marker. It can be 101
  // once all is solved, so code that turns it into a point caps it at kLevelCount.
  highest_ = gh::HRRecords(store).highestOpenLevel(n_);
  gh::Ptr<gh::Node> map = gh::Node::create();
  map->setName(kMapName);
  map_ = map.get();
  addChild(map);
  addBackgrounds();
  addButtons();
  addMarker();
  // Has to follow addButtons(), since it looks the buttons up by name and hangs the times on them.
  minUsedTime();
  scrollToCurrent();
  listenForTouches();
  BackButton::attach(this, [] { HRFlow::openSizes(); });
  scheduleUpdate();
  backKeyState_ = kNothingOpen;
  return true;
}

void HRLevel::addBackgrounds() {
  const gh::Rect visible = HRVisibleRect::getVisibleRect();
  for (int i = 0; i < kBackgroundPairs; ++i) {
    for (int half = 0; half < 2; ++half) {
      gh::Ptr<gh::Sprite> background =
          gh::Sprite::create(half == 0 ? "level/level_bg1.jpg" : "level/level_bg2.jpg");
      background->setScale(kScale);
      // The pictures are stacked one screen height apart, the two kinds in turn: pair 1, half 1 is
      // 3 heights above the first.
      background->setPosition(visible.width / 2, visible.height / 2 + (2 * i + half) * visible.height);
      map_->addChild(background);
    }
  }
}

void HRLevel::addButtons() {
  for (int i = 1; i <= kLevelCount; ++i) {
    const gh::Vec2 at = levelPoint(i);
    gh::Ptr<gh::ui::Button> button = gh::ui::Button::create("level/button1.png", "level/button1_1.png");
    button->setName(indexed("HRLevelButton_", i));
    button->setTag(i);
    button->setScale(kScale);
    button->setPosition(at.x, at.y - 10);
    button->setSwallowTouches(false);  // a drag that starts on a button scrolls the map
    if (i > highest_) {
      button->setColor(LevelLock::kTint);
      LevelLock::mark(button.get());
    }
    button->addClickEventListener([this, i](gh::ui::Widget*) {
      // The layer's own touch listener adds up dragged_ during the same press, which works because
      // the button does not swallow the touch.
      if (dragged_ > kTapSlack) return;
      if (i <= highest_)
        enterGame(i);
      else
        showLocked();
    });
    map_->addChild(button);
    gh::Ptr<gh::LabelAtlas> number = mapDigits(std::to_string(i), kScale, at);
    number->setName(indexed("HRLevelNumber_", i));
    map_->addChild(number, kNumberZ);
  }
}

// The figure stands on its glow beside the highest open level's button, on the side away from the
// road, so it never covers the next level's button (one row of the road above). Once every level is
// solved it stays on the last one.
void HRLevel::addMarker() {
  const gh::Vec2 at = levelPoint(std::min(highest_, kLevelCount));
  const float x = at.x + kMarkerBeside;
  gh::Ptr<gh::Sprite> glow = gh::Sprite::create("level/sprite1.png");
  glow->setPosition(x, at.y - 42);
  map_->addChild(glow, kMarkerZ);
  gh::Ptr<gh::Sprite> man = gh::Sprite::create("level/man.png");
  man->setName("HRLevelMan");
  man->setPosition(x, at.y - 10);
  map_->addChild(man, kMarkerZ);
}

void HRLevel::minUsedTime() {
  const gh::HRRecords records(gh::SettingsStore::instance());
  // The highest open level is still to be solved, so it gets no time; with 101 the loop runs
  // through level 100.
  for (int i = 1; i < highest_ && i <= kLevelCount; ++i) {
    gh::Node* button = map_->getChildByName(indexed("HRLevelButton_", i));
    const int best = records.bestTime(n_, i);
    const float w = button->getContentSize().width;
    const float h = button->getContentSize().height;
    // A best time of 135 s is shown as 135 / 60 = 2 and 135 % 60 = 15. Positions are relative to
    // the button, so the figures scale with it.
    gh::Ptr<gh::LabelAtlas> minutes =
        mapDigits(std::to_string(best / 60), kTimeScale, {w / 2 - 20, h / 4 + 10});
    minutes->setName(indexed("HRLevelMinutes_", i));
    button->addChild(minutes);
    button->addChild(mapDigits(":", kTimeScale, {w / 2, h / 4 + 13}));
    gh::Ptr<gh::LabelAtlas> seconds =
        mapDigits(std::to_string(best % 60), kTimeScale, {w / 2 + 15, h / 4 + 10});
    seconds->setName(indexed("HRLevelSeconds_", i));
    button->addChild(seconds);
  }
}

void HRLevel::scrollToCurrent() {
  const float height = HRVisibleRect::getVisibleRect().height;
  const float y = levelPoint(std::min(highest_, kLevelCount)).y - 10;
  // A button on the first screen is brought to 50 units above the bottom, a higher one to
  // mid-screen. For level 1, y is 70 and dy is -20; for level 20 on a screen 960 high, y is 2350
  // and dy is 480 - 2350 = -1870. Near the top, update() holds the map back.
  const float dy = y < height ? 50 - y : height / 2 - y;
  map_->runAction(gh::MoveBy::create(kScrollInSeconds, {0, dy}));
}

void HRLevel::listenForTouches() {
  gh::Ptr<gh::EventListenerTouchOneByOne> listener = gh::EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [this](gh::Touch* touch, gh::Event*) {
    lastTouch_ = touch->getLocation();
    // Reset with each new touch, so one drag cannot spoil the next tap.
    dragged_ = 0;
    return true;
  };
  listener->onTouchMoved = [this](gh::Touch* touch, gh::Event*) {
    const float dy = touch->getLocation().y - lastTouch_.y;
    // The absolute distance is summed, so moving 8 up and 8 back counts as 16 and is no tap,
    // although the finger ends where it began.
    dragged_ += std::fabs(dy);
    // Stops the opening scroll or the previous glide, which would otherwise go on pulling the map
    // against the finger. Each move then starts a fresh glide from its own step.
    map_->stopAllActions();
    scrollBy(dy);
    gh::Ptr<gh::Action> inertia =
        gh::EaseOut::create(gh::MoveBy::create(kInertiaSeconds, {0, kInertiaShare * dy}), 2.0f);
    inertia->setTag(kInertiaTag);
    map_->runAction(inertia);
    lastTouch_ = touch->getLocation();
  };
  listener->onTouchEnded = [this](gh::Touch* touch, gh::Event*) { scrollBy(touch->getDelta().y); };
  listener->setTakesWheel(true);
  gh::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
}

void HRLevel::scrollBy(float dy) {
  map_->setPositionY(map_->getPositionY() + dy);
  // Applies the limits at once, so the map is not left out of range until the next frame.
  update(0);
}

// Keeps the map between its bottom (y = 0) and its top background at the screen (y = -13 H).
void HRLevel::update(float) {
  const float lowest = -(2 * kBackgroundPairs - 1) * HRVisibleRect::getVisibleRect().height;
  const float y = map_->getPositionY();
  if (y <= 0 && y >= lowest) return;
  // Without this the glide would keep pushing against the edge until its 2 seconds are over. It is
  // stopped by tag, which leaves the opening scroll running.
  map_->stopActionByTag(kInertiaTag);
  map_->setPositionY(std::clamp(y, lowest, 0.0f));
}

// The notice takes the back key itself while it is open.
void HRLevel::showLocked() {
  // The tag marks an open notice, so a second tap does not stack another on top.
  if (getChildByTag(kNoticeTag)) return;
  gh::Ptr<HRPassLevelLayer> notice = HRPassLevelLayer::create();
  notice->setTag(kNoticeTag);
  notice->setOnDismiss([this] { backKeyState_ = kNothingOpen; });
  notice->showOn(this, kNoticeZ);
  backKeyState_ = kNoticeOpen;
}

void HRLevel::enterGame(int level) {
  // The level goes to the store first, because openGame() takes no argument and the new screen
  // reads it from there.
  gh::HRRecords(gh::SettingsStore::instance()).setPresentLevel(level);
  HRFlow::openGame();
}

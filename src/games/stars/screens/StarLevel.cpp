/*
 * Shows the level map as a tall scroll view whose contents are placed from one formula,
 * buttonPosition. init first reads the highest open level, which then decides the tinted buttons,
 * the player figure's place, the scores shown and where the map scrolls. Buttons carry their level
 * as tag, and initgrade finds them by it, so the buttons have to exist before the scores are
 * added. Scrolling by code runs as a tagged action on the inner container, which the next touch
 * stops. A tap on a level either starts it through StarFlow or shows the locked notice.
 */
#include "games/stars/screens/StarLevel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "games/stars/StarLayouts.h"
#include "games/stars/StarSave.h"
#include "games/stars/screens/StarFlow.h"
#include "games/stars/screens/StarPassLevelLayer.h"
#include "kit/BackButton.h"
#include "kit/LevelLock.h"
#include "platform/Director.h"
#include "platform/EaseActions.h"
#include "platform/EventDispatcher.h"
#include "platform/EventListenerTouchOneByOne.h"
#include "platform/IntervalActions.h"
#include "platform/LabelAtlas.h"
#include "platform/Sprite.h"
#include "platform/ui/Button.h"

namespace {
constexpr float kW = gh::kDesignWidth;
constexpr float kH = gh::kDesignHeight;
constexpr const char* kMapDigits = "star/level/00-9.png";
constexpr int kFollowTag = 7401;
constexpr float kDragThreshold = 10;

// The digit picture is cut into cells of 27 by 36 starting at '0', so value must not be negative.
// The middle anchor keeps numbers centred on their position whether they have one digit or
// several.
gh::Ptr<gh::LabelAtlas> mapNumber(int value, float scale) {
  gh::Ptr<gh::LabelAtlas> label = gh::LabelAtlas::create(std::to_string(value), kMapDigits, 27, 36, '0');
  label->setAnchorPoint({0.5f, 0.5f});
  label->setScale(scale);
  return label;
}
}  // namespace

gh::Ptr<gh::Scene> StarLevel::createScene() {
  gh::Ptr<StarLevel> layer = create();
  if (!layer) return nullptr;
  gh::Ptr<gh::Scene> scene = gh::Scene::create();
  scene->addChild(layer);
  return scene;
}

gh::Ptr<StarLevel> StarLevel::create() {
  gh::Ptr<StarLevel> layer = gh::make<StarLevel>();
  return layer->init() ? layer : nullptr;
}

// Levels climb 120 units apart and change sides in groups: 1 and 2 right, 3 to 5 left, 6 to 9
// right, 10 to 13 left, and so on. Level 6 gives (6 - 2) / 4 = 1, which is odd, so right; level 10
// gives 2, so left. Level 75 stands at y 8960.
gh::Vec2 StarLevel::buttonPosition(int level) {
  const float y = 80 + 120.0f * (level - 1);
  const bool right = level <= 2 || ((level - 2) / 4) % 2 == 1;
  return {right ? kW / 2 + 30 : kW / 4 + 30, y};
}

bool StarLevel::init() {
  setName(kName);
  // Must come before the add calls below, which compare levels with it; the level count is passed
  // along to openLevels.
  maxLevel_ = gh::StarSave::shared().openLevels(gh::StarLayouts::kLevelCount);
  gh::Ptr<gh::ui::ScrollView> map = gh::ui::ScrollView::create();
  map->setName("StarLevelMap");
  map->setContentSize({kW, kH});
  map->setInnerContainerSize({kW, kH * kScreens});
  map->setInnerContainerPosition({0, 0});
  addChild(map);
  map_ = map.get();
  addBackgrounds();
  addButtons();
  addPlayer();
  initgrade();
  scrollToOpenLevel();
  listenForDrags();
  BackButton::attach(this, [] { StarFlow::openHall(); });
  return true;
}

void StarLevel::addBackgrounds() {
  // Two pictures alternate, one screen each, from the bottom up: five pairs fill the ten screens.
  // With i = 2 and half = 1 the second picture covers the screen at index 5.
  for (int i = 0; i < kScreens / 2; ++i)
    for (int half = 0; half < 2; ++half) {
      gh::Ptr<gh::Sprite> bg =
          gh::Sprite::create(half == 0 ? "star/level/level_bg1.jpg" : "star/level/level_bg2.jpg");
      bg->setPosition({kW / 2, kH / 2 + (2 * i + half) * kH});
      bg->setScale(0.75f);
      map_->addChild(bg, -1);
    }
}

void StarLevel::addButtons() {
  for (int i = 1; i <= gh::StarLayouts::kLevelCount; ++i) {
    const gh::Vec2 at = buttonPosition(i);
    gh::Ptr<gh::ui::Button> button =
        gh::ui::Button::create("star/level/button1.png", "star/level/button1_1.png");
    button->setName("StarLevelButton_" + std::to_string(i));
    button->setTag(i);
    button->setScale(0.75f);
    button->setPosition({at.x, at.y - 10});
    // A locked button is tinted and marked but still takes clicks, because its handler is what
    // opens the locked notice.
    if (i > maxLevel_) {
      button->setColor(LevelLock::kTint);
      LevelLock::mark(button.get());
    }
    button->addClickEventListener([this, i](gh::ui::Widget*) {
      if (i <= maxLevel_)
        enterGame(i);
      else
        showLocked();
    });
    map_->addChild(button, 1);
    gh::Ptr<gh::LabelAtlas> number = mapNumber(i, 0.75f);
    number->setPosition(at);
    map_->addChild(number, 2);
  }
}

void StarLevel::addPlayer() {
  const gh::Vec2 at = buttonPosition(maxLevel_);
  gh::Ptr<gh::Sprite> mark = gh::Sprite::create("star/level/sprite1.png");
  mark->setPosition({at.x, at.y + 70});
  map_->addChild(mark, 3);
  const bool woman = gh::StarSave::shared().playerIsWoman();
  gh::Ptr<gh::Sprite> player = gh::Sprite::create(woman ? "star/level/wuman.png" : "star/level/man.png");
  player->setName("StarMapPlayer");
  player->setPosition({at.x, at.y + 80});
  map_->addChild(player, 4);
}

void StarLevel::initgrade() {
  const gh::StarSave save = gh::StarSave::shared();
  // Stops below maxLevel_: the highest open level, where the player figure stands, gets no score.
  // With level 1 alone open the loop does nothing.
  for (int i = 1; i < maxLevel_; ++i) {
    auto* button = dynamic_cast<gh::Node*>(map_->getChildByTag(i));
    if (!button) continue;
    // The score hangs on the button and takes its scale too, so it appears at 0.5 * 0.75 = 0.375
    // of the digit size.
    gh::Ptr<gh::LabelAtlas> score = mapNumber(save.levelGrade(i), 0.5f);
    score->setName("StarLevelScore_" + std::to_string(i));
    const gh::Size size = button->getContentSize();
    score->setPosition({size.width / 2, size.height / 4 + 10});
    button->addChild(score);
  }
}

void StarLevel::scrollToOpenLevel() {
  const float y = buttonPosition(maxLevel_).y;
  // The container moves down to bring higher levels into view, so targets are negative. Level 1 at
  // y 80 gives -30, which leaves its button 50 above the bottom edge; a level beyond the first
  // screen is brought to mid-screen. The clamp keeps the map from scrolling past either end.
  const float target = y < kH ? 50 - y : kH / 2 - y;
  const float clamped = std::clamp(target, -(kScreens - 1) * kH, 0.0f);
  map_->getInnerContainer()->runAction(gh::MoveTo::create(1.0f, {0, clamped}))->setTag(kFollowTag);
}

// A drag moves the map with the finger (the scroll view does that); when the finger lifts, the
// map carries on by the same distance, slowing down, within its ends.
void StarLevel::listenForDrags() {
  gh::Ptr<gh::Node> watcher = gh::Node::create();
  addChild(watcher, 100);
  gh::Ptr<gh::EventListenerTouchOneByOne> listener = gh::EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [this](gh::Touch*, gh::Event*) {
    // Stops a scroll still running from the opening or an earlier drag, which would otherwise pull
    // the map against the finger. Returning true is needed to receive onTouchEnded for this touch.
    map_->getInnerContainer()->stopActionByTag(kFollowTag);
    return true;
  };
  listener->onTouchEnded = [this](gh::Touch* touch, gh::Event*) {
    const float distance = touch->getLocation().y - touch->getStartLocation().y;
    if (std::fabs(distance) <= kDragThreshold) return;
    gh::Node* inner = map_->getInnerContainer();
    // With the container at -1000, a finger lifted 200 above its start gives -800. Movement of 10
    // units or less was dropped above, so an ordinary tap on a button does not set the map moving.
    const float target = std::clamp(inner->getPositionY() + distance, -(kScreens - 1) * kH, 0.0f);
    inner->runAction(gh::EaseOut::create(gh::MoveTo::create(2.0f, {0, target}), 2.0f))->setTag(kFollowTag);
  };
  gh::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, watcher);
}

void StarLevel::showLocked() {
  // The tag set below marks an open notice, so further taps on locked levels do not stack a second
  // one.
  if (getChildByTag(StarPassLevelLayer::kTag)) return;
  // Set before create(), because the notice reads the flag while it builds its text.
  gh::StarSave::shared().setLockedLevelTapped(true);
  if (gh::Ptr<StarPassLevelLayer> notice = StarPassLevelLayer::create()) {
    notice->setTag(StarPassLevelLayer::kTag);
    notice->showOn(this, StarPassLevelLayer::kZOrder);
  }
}

void StarLevel::enterGame(int level) { StarFlow::playLevel(level); }

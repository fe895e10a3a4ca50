/*
 * Builds the level map, a tall vertical scroll view with one button per level, and takes the
 * player from a button through a task dialog into the game. The stored highest level decides which
 * buttons are open, which levels show stars and where the map glides at the start.
 * buttonPosition() is the one source of coordinates for buttons, stones, stars and marker. Glides
 * and flings share the glide fields: glideTo() sets them, update() plays them, and a negative
 * glideTime_ means that none is running. A touch or an opened level stops the glide.
 */
#include "games/blocks/screens/ElsfkLevel.h"

#include <algorithm>
#include <cmath>

#include "games/blocks/ElsfkDefine.h"
#include "games/blocks/ElsfkGlobals.h"
#include "games/blocks/ElsfkKeys.h"
#include "games/blocks/ElsfkSave.h"
#include "games/blocks/screens/ElsfkDialog.h"
#include "games/blocks/screens/ElsfkFinishTipsLayer.h"
#include "games/blocks/screens/ElsfkFlow.h"
#include "games/blocks/screens/ElsfkPlayState.h"
#include "kit/BackButton.h"
#include "kit/DigitCounter.h"
#include "kit/GameToast.h"
#include "kit/LevelLock.h"
#include "platform/Director.h"
#include "platform/EventDispatcher.h"
#include "platform/EventListenerTouchOneByOne.h"
#include "platform/LabelAtlas.h"
#include "platform/SettingsStore.h"
#include "platform/Sprite.h"
#include "platform/ui/Button.h"
#include "services/StoredNumber.h"

namespace {
namespace bk = keys::blocks;
constexpr float kScale = 0.75f;
constexpr float kLeftColumn = 150.0f;
constexpr float kRightColumn = 390.0f;
constexpr int kBackgroundPairs = 10;  // covers the whole offset range
// Highest level that can show stars on the map, whatever the player has reached.
constexpr int kStarredLevels = 75;
constexpr float kGlideSeconds = 1.0f;
constexpr const char* kTaskLayout = "task/task.ExportJson";
constexpr int kTaskZ = 10;
constexpr int kNoticeZ = 20;
const float kScreen = gh::kDesignHeight;
constexpr float kStoneGap = 30.0f;
constexpr float kStoneClearance = 50.0f;  // no stone under a button
constexpr int kSceneryScreens = 13;       // the screens the buttons stand on

// One screen's scenery, in the room the path leaves free (the path repeats every screen).
struct Decoration {
  const char* picture;
  float x, y;
};
constexpr Decoration kScenery[] = {
    {"picture/level/tree.png", 470, 120},  {"picture/level/bush.png", 330, 40},
    {"picture/level/tree.png", 60, 430},   {"picture/level/tree.png", 190, 540},
    {"picture/level/bush.png", 90, 640},   {"picture/level/flower.png", 230, 400},
    {"picture/level/flower.png", 40, 300}, {"picture/level/flower.png", 140, 700},
    {"picture/level/tree.png", 480, 890},  {"picture/level/bush.png", 410, 800},
    {"picture/level/flower.png", 500, 20}, {"picture/level/flower.png", 30, 120},
};
}  // namespace

gh::Ptr<gh::Scene> ElsfkLevel::createScene() {
  gh::Ptr<ElsfkLevel> layer = create();
  if (!layer) return nullptr;
  gh::Ptr<gh::Scene> scene = gh::Scene::create();
  scene->addChild(layer);
  return scene;
}

gh::Ptr<ElsfkLevel> ElsfkLevel::create() {
  gh::Ptr<ElsfkLevel> layer = gh::make<ElsfkLevel>();
  return layer->init() ? layer : nullptr;
}

// Limits the level to 1 through kButtonCount with 1 as the fallback. The damaged flag comes back
// with the value, so that init() can tell the player.
StoredInt ElsfkLevel::storedMaxLevel() {
  return readCheckedInt(gh::SettingsStore::instance(), bk::kMaxLevel, 1, kButtonCount, 1);
}

std::string ElsfkLevel::starsKey(int level) { return gh::ElsfkSave::starsKey(level); }

gh::Vec2 ElsfkLevel::buttonPosition(int level) {
  // Levels 1 and 2 stand on the left, then the side changes every four levels: 3 to 6 right, 7 to
  // 10 left, 11 to 14 right. Level 7, for example, gives (7 - 3) / 4 = 1, which is odd, so left.
  const bool left = level <= 2 || ((level - 3) / 4) % 2 == 1;
  return {left ? kLeftColumn : kRightColumn, kButtonGap * level - 50};
}

bool ElsfkLevel::init() {
  setName(kName);
  const StoredInt maxLevel = storedMaxLevel();
  maxLevel_ = maxLevel.value;
  // Once the map is the running screen, so the toast shows on it.
  if (maxLevel.damaged)
    scheduleOnce([](float) { GameToast::show(kDamagedProgress); }, 0.0f, "damagedProgress");
  gh::Ptr<gh::ui::ScrollView> map = gh::ui::ScrollView::create();
  map->setName("levelMap");
  map->setContentSize({gh::kDesignWidth, kScreen});
  map->setInnerContainerSize({gh::kDesignWidth, kScreen * kScreens});
  map->setDirection(gh::ui::ScrollView::Direction::Vertical);
  map_ = map.get();
  addChild(map);
  addBackground();
  addScenery();
  // Stops one short of the last button, because addPath() draws towards level + 1.
  for (int level = 1; level < kButtonCount; ++level) addPath(level);
  for (int level = 1; level <= kButtonCount; ++level) addButton(level);
  // The highest open level itself gets no stars: with maxLevel_ at 5, levels 1 to 4 do. From 76
  // upwards the bound stays at 76, so level 75 is the last.
  for (int level = 1; level < std::min(maxLevel_, kStarredLevels + 1); ++level) addStars(level);
  addMarker();
  // The map starts at its bottom, and startGlide() takes this position as its starting point, so
  // the order matters.
  map_->setInnerContainerPosition({0, 0});
  startGlide();
  BackButton::attach(this, [this] { backToHall(); });
  listenForDrags();
  scheduleUpdate();
  return true;
}

void ElsfkLevel::addBackground() {
  for (int i = 0; i < kBackgroundPairs * 2; ++i) {
    gh::Ptr<gh::Sprite> picture =
        gh::Sprite::create(i % 2 == 0 ? "picture/level/level_bg1.jpg" : "picture/level/level_bg2.jpg");
    picture->setScale(kScale);
    // Anchored at the bottom centre, so picture i starts exactly i screens up and the pictures
    // stack upwards.
    picture->setAnchorPoint({0.5f, 0});
    picture->setPosition(gh::kDesignWidth / 2, i * kScreen);
    map_->addChild(picture, -1);
  }
}

void ElsfkLevel::addScenery() {
  for (int screen = 0; screen < kSceneryScreens; ++screen) {
    for (const Decoration& decoration : kScenery) {
      gh::Ptr<gh::Sprite> picture = gh::Sprite::create(decoration.picture);
      picture->setPosition(decoration.x, screen * kScreen + decoration.y);
      map_->addChild(picture, 0);
    }
  }
}

// Stepping stones from button LEVEL to the next one.
void ElsfkLevel::addPath(int level) {
  const gh::Vec2 from = buttonPosition(level);
  const gh::Vec2 to = buttonPosition(level + 1);
  const float length = std::hypot(to.x - from.x, to.y - from.y);
  // Keeps the clearance free at both ends. A length of 240 puts stones at 50, 80, 110, 140 and
  // 170, since 200 is past 190; a length under 100 gets none.
  for (float along = kStoneClearance; along <= length - kStoneClearance; along += kStoneGap) {
    gh::Ptr<gh::Sprite> stone = gh::Sprite::create("picture/level/stone.png");
    const float t = along / length;
    stone->setPosition(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
    map_->addChild(stone, 0);
  }
}

void ElsfkLevel::addButton(int level) {
  gh::Ptr<gh::ui::Button> button =
      gh::ui::Button::create("picture/level/button1.png", "picture/level/button1_1.png");
  button->setScale(kScale);
  button->setTag(level);
  button->setName("level_" + std::to_string(level));
  button->setPosition(buttonPosition(level));
  // Locked buttons are tinted and marked below but take no touches, so enterGame() is reached for
  // open levels only.
  button->setTouchEnabled(level <= maxLevel_);
  if (level > maxLevel_) {
    button->setColor(LevelLock::kTint);
    LevelLock::mark(button.get());
  }
  // Passes on every touch phase; enterGame() acts on Ended alone.
  button->addTouchEventListener([this, level](gh::ui::Widget* sender, gh::ui::Widget::TouchEventType phase) {
    enterGame(sender, phase, level);
  });
  gh::Ptr<gh::LabelAtlas> number =
      gh::LabelAtlas::create(std::to_string(level), "picture/level/00-9.png", 27, 36, '0');
  number->setAnchorPoint({0.5f, 0.5f});
  const gh::Size size = button->getContentSize();
  number->setPosition(size.width / 2, size.height / 2 + 4);
  // As a child of the button, the number takes on its scale and is placed in the button's own
  // coordinates.
  button->addChild(number, 1);
  map_->addChild(button, 1);
}

void ElsfkLevel::addStars(int level) {
  const gh::Vec2 at = buttonPosition(level);
  const gh::Vec2 offsets[] = {{-25, -30}, {0, -40}, {25, -30}};
  // Limited to 0 through 3 to match the three star places, with 0 when nothing is stored.
  const int earned = readStoredInt(gh::SettingsStore::instance(), starsKey(level), 0, 3, 0);
  for (int i = 0; i < 3; ++i) {
    gh::Ptr<gh::Sprite> star = gh::Sprite::create("picture/level/un_star.png");
    star->setScale(kScale);
    star->setPosition(at.x + offsets[i].x, at.y + offsets[i].y);
    map_->addChild(star, 2);
    if (i >= earned) continue;
    // An earned star lights over its grey one.
    gh::Ptr<gh::Sprite> lit = gh::Sprite::create("picture/level/star.png");
    lit->setName("level_" + std::to_string(level) + "_star_" + std::to_string(i + 1));
    lit->setScale(kScale);
    lit->setPosition(star->getPosition());
    map_->addChild(lit, 3);
  }
  const gh::Vec2 next = buttonPosition(level + 1);
  struct Step {
    float along, scale, dx;
  };
  // Three dots on the line to the next button, at a third, half and two thirds of the way. From x
  // = 150 to x = 390 they stand at 230, 265 (270 less the shift of 5) and 310. The next button
  // exists because level is below maxLevel_.
  for (const Step& step : {Step{1 / 3.0f, 0.5f, 0}, Step{0.5f, 0.25f, -5}, Step{2 / 3.0f, 0.75f, 0}}) {
    gh::Ptr<gh::Sprite> dot = gh::Sprite::create("picture/level/star.png");
    dot->setScale(step.scale);
    dot->setPosition(at.x + (next.x - at.x) * step.along + step.dx, at.y + (next.y - at.y) * step.along);
    map_->addChild(dot, 0);
  }
}

void ElsfkLevel::addMarker() {
  const int level = std::clamp(maxLevel_, 1, kButtonCount);
  const gh::Vec2 at = buttonPosition(level);
  gh::Ptr<gh::Sprite> marker = gh::Sprite::create("picture/level/sprite1.png");
  marker->setName("levelMarker");
  marker->setPosition(at.x, at.y + 52);
  map_->addChild(marker, 3);
  const bool man = gh::SettingsStore::instance().getBool(keys::blocks::kRole, true);
  gh::Ptr<gh::Sprite> figure = gh::Sprite::create(man ? "picture/level/man.png" : "picture/level/wuman.png");
  figure->setName("levelPlayer");
  // The figure stands to the right of a button in the left half and to the left of one in the
  // right half.
  figure->setPosition(at.x + (at.x < gh::kDesignWidth / 2 ? 90 : -90), at.y + 10);
  map_->addChild(figure, 3);
}

// 0 shows the bottom of the map, and the value falls as the view climbs, down to -kScreen *
// (kScreens - 1) at the top.
float ElsfkLevel::mapOffset() const { return map_->getInnerContainerPosition().y; }

void ElsfkLevel::startGlide() {
  const float y = buttonPosition(std::clamp(maxLevel_, 1, kButtonCount)).y;
  // Screen height at which the button should come to rest: 50 above the bottom edge for the first
  // screen, the middle for higher ones. The offset is that height less the button's y, so a button
  // at y = 300 on the first screen gives 50 - 300 = -250. glideTo() then limits it to the ends of
  // the map.
  const float shown = y < kScreen ? 50.0f : kScreen / 2;
  glideTo(shown - y, kGlideSeconds, false);
}

// Replaces a running glide, starting from wherever the map is now. The seconds must be above zero,
// because update() divides by them.
void ElsfkLevel::glideTo(float offset, float seconds, bool fling) {
  glideFrom_ = mapOffset();
  glideTo_ = std::clamp(offset, -kScreen * (kScreens - 1), 0.0f);
  glideSeconds_ = seconds;
  glideTime_ = 0;
  fling_ = fling;
}

// A fling stops once it carries the map into its first or last screen height.
bool ElsfkLevel::flingLeavesItsRange(float offset) const {
  // Offsets fall on the way up, so a lower target means an upward fling. Only the end it is
  // heading for is checked, which lets a fling leave the opposite end freely.
  const bool up = glideTo_ < glideFrom_;
  return up ? offset < -kScreen * (kScreens - 2) : offset > -kScreen;
}

void ElsfkLevel::update(float dt) {
  if (glideTime_ < 0) return;
  // Capped at the full time, so t ends at exactly 1 and the map lands on glideTo_ even after a
  // long frame.
  glideTime_ = std::min(glideTime_ + dt, glideSeconds_);
  const float t = glideTime_ / glideSeconds_;
  // Starts fast and slows down towards the end: halfway through the time, t = 0.5 gives 1 - 0.25 =
  // 0.75 of the distance.
  const float eased = 1 - (1 - t) * (1 - t);
  map_->setInnerContainerPosition({0, glideFrom_ + (glideTo_ - glideFrom_) * eased});
  if (glideTime_ >= glideSeconds_ || (fling_ && flingLeavesItsRange(mapOffset()))) glideTime_ = -1;
}

// Watches every finger on the map without taking it: the scroll view and the buttons still get it.
void ElsfkLevel::listenForDrags() {
  gh::Ptr<gh::EventListenerTouchOneByOne> fingers = gh::EventListenerTouchOneByOne::create();
  fingers->setSwallowTouches(false);
  fingers->onTouchBegan = [this](gh::Touch*, gh::Event*) {
    // A finger on the map stops the glide at once, and the old movement is cleared so that a plain
    // tap can't start a fling.
    glideTime_ = -1;
    dragOffset_ = mapOffset();
    lastMove_ = 0;
    return true;
  };
  // The scroll view moves the map after this listener has seen the finger, so each event measures
  // the movement of the one before.
  const auto measure = [this] {
    const float offset = mapOffset();
    // Only the latest step counts, not the whole drag: offsets of -100 and then -112 leave
    // lastMove_ at -12.
    lastMove_ = offset - dragOffset_;
    dragOffset_ = offset;
  };
  fingers->onTouchMoved = [measure](gh::Touch*, gh::Event*) { measure(); };
  fingers->onTouchEnded = [this, measure](gh::Touch*, gh::Event*) {
    // Picks up the last move, which the scroll view made after the previous event. If the map
    // stood still since then, no fling starts; otherwise it runs on in the same direction by
    // kFlingFactor times that step.
    measure();
    if (lastMove_ != 0 && !leaving_) glideTo(mapOffset() + kFlingFactor * lastMove_, kFlingSeconds, true);
  };
  fingers->onTouchCancelled = fingers->onTouchEnded;
  // The order relative to the scroll view matters here, because measure() relies on seeing the
  // finger before the map moves.
  gh::Director::getInstance().getEventDispatcher().addEventListenerWithFixedPriority(fingers, -1, this);
}

void ElsfkLevel::backToHall() {
  if (leaving_) return;
  // leaving_ stays false if the hall can't be opened, so the player can try again.
  if (ElsfkFlow::openHall()) leaving_ = true;
}

void ElsfkLevel::enterGame(gh::ui::Widget*, gh::ui::Widget::TouchEventType phase, int level) {
  if (phase != gh::ui::Widget::TouchEventType::Ended || leaving_) return;
  // Lifting the finger may have just started a fling in the drag listener; this stops it, so the
  // map rests behind the dialog or notice.
  glideTime_ = -1;
  if (level > kPlayableLevels) {
    if (gh::Ptr<ElsfkFinishTipsLayer> notice = ElsfkFinishTipsLayer::create()) notice->showOn(this, kNoticeZ);
    return;
  }
  // Stored before the dialog opens, because its start button calls openGame() without a level.
  gh::ElsfkSave::shared().setPresentLevel(std::max(1, level));
  tesk(std::max(1, level));
}

void ElsfkLevel::tesk(int level) {
  gh::Ptr<ElsfkDialog> dialog = ElsfkDialog::create(kTaskLayout, 1.0f);
  if (!dialog) return;
  const auto info = gh::ElsfkDefine::getInstance().levelInfo(level);
  if (gh::Node* label = dialog->find("levels")) DigitCounter::set(label, level);
  // Shows 0 when there is no level info for this level.
  if (gh::Node* label = dialog->find("countDele")) DigitCounter::set(label, info ? info->target : 0);
  const bool rows = gh::ElsfkDefine::getInstance().isRowsKind(level);
  // Either the row picture or the two block pictures are visible, depending on the kind of goal.
  // Parts that the layout lacks are skipped.
  if (gh::Node* node = dialog->find("hang")) node->setVisible(rows);
  if (gh::Node* node = dialog->find("block")) node->setVisible(!rows);
  if (gh::Node* node = dialog->find("specicalBlock")) node->setVisible(!rows);
  dialog->bind("startGame", [this] {
    if (leaving_) return;
    gh::ElsfkGlobals::instance().selectGameType = gh::ElsfkMode::Level;
    if (ElsfkFlow::openGame()) leaving_ = true;
  });
  // The callback gets a plain pointer, because a gh::Ptr held in the dialog's own callback would
  // keep the dialog alive.
  ElsfkDialog* shown = dialog.get();
  dialog->bind("back", [shown] { shown->close(); });
  dialog->showOn(this, kTaskZ);
}

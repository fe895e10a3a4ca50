#include "games/stars/screens/StarGameLayer.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "app/DigitCounter.h"
#include "app/GameToast.h"
#include "app/ModalLayer.h"
#include "app/StoredNumber.h"
#include "app/UIUtils.h"
#include "app/Wallet.h"
#include "bridge/JavaBridge.h"
#include "games/stars/StarColor.h"
#include "games/stars/StarKeys.h"
#include "games/stars/StarScore.h"
#include "games/stars/screens/StarGlobals.h"
#include "games/stars/screens/StarHallScene.h"
#include "games/stars/screens/StarPlayer.h"
#include "games/stars/screens/StarScenes.h"
#include "platform/CompositeActions.h"
#include "platform/Director.h"
#include "platform/InstantActions.h"
#include "platform/IntervalActions.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutLoader.h"
#include "platform/ui/Text.h"

namespace {
constexpr float kW = gh::kDesignWidth;
constexpr float kH = gh::kDesignHeight;
constexpr const char* kDigits = "star/game/0-9num.png";
constexpr const char* kBonusTimer = "updataBonusNum";
constexpr const char* kOverNode = "over/overNode.csb";
constexpr const char* kPropNode = "star/popup/propNode.csb";
constexpr int kPropsPerOffer = 3;
constexpr float kFinishStep = 0.2f;

gh::SettingsStore& store() { return gh::SettingsStore::instance(); }

// A stored whole number, or nothing when the key is missing or its text is not one.
std::optional<int> storedInt(const std::string& key) {
  const std::optional<std::string> text = store().rawValue(key);
  if (!text || text->empty()) return std::nullopt;
  errno = 0;
  char* end = nullptr;
  const long value = std::strtol(text->c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int>(value);
}

std::string cellKey(int column, int row) {
  char key[32];
  std::snprintf(key, sizeof key, keys::stars::kCellFormat, column, row);
  return key;
}

gh::ui::Button* addButton(gh::Node* parent, const char* name, const char* normal, const char* pressed,
                          gh::Vec2 at, float scale = 1.0f) {
  gh::Ptr<gh::ui::Button> button = gh::ui::Button::create(normal, pressed);
  button->setName(name);
  button->setPosition(at);
  button->setScale(scale);
  parent->addChild(button, 1);
  return button.get();
}

gh::Sprite* addSprite(gh::Node* parent, const char* picture, gh::Vec2 at, float scale = 0.75f) {
  gh::Ptr<gh::Sprite> sprite = gh::Sprite::create(picture);
  sprite->setPosition(at);
  sprite->setScale(scale);
  parent->addChild(sprite);
  return sprite.get();
}

}  // namespace

gh::Ptr<gh::Scene> StarGameLayer::createScene() {
  gh::Ptr<StarGameLayer> layer = create();
  if (!layer) return nullptr;
  gh::Ptr<gh::Scene> scene = gh::Scene::create();
  scene->addChild(layer);
  return scene;
}

gh::Ptr<StarGameLayer> StarGameLayer::create() {
  gh::Ptr<StarGameLayer> layer = gh::make<StarGameLayer>();
  return layer->init() ? layer : nullptr;
}

StarGameLayer::StarGameLayer() : StarPlayScreen(gh::StarRule::Endless) {}

bool StarGameLayer::init() {
  if (!initPlayScreen(kName, 1)) return false;
  openBoard();
  view_.build(board_);
  buildHud();
  return true;
}

// The saved game if there is one, else a fresh board for the level in memory.
void StarGameLayer::openBoard() {
  StarGlobals& globals = StarGlobals::instance();
  bool restored = false;
  if (store().getBool(keys::stars::kIsArchive, false)) {
    const std::optional<int> level = storedInt(keys::stars::kLevel);
    const std::optional<int> grade = storedInt(keys::stars::kGrade);
    if (level && *level >= 1)
      globals.level = *level;
    else
      gh::log("StarGameLayer: saved level unreadable, playing level %d", globals.level);
    if (grade && *grade >= 0 && *grade <= kMostStored)
      globals.grade = *grade;
    else
      gh::log("StarGameLayer: saved score unreadable, keeping %d", globals.grade);
    if (store().getBool(keys::stars::kWinBack, false)) {
      store().setBool(keys::stars::kWinBack, false);
    } else {
      restored = readStarArray();
      // Once this is the running screen, so the toast shows on it.
      if (!restored) scheduleOnce([](float) { GameToast::show(kDamagedSave); }, 0.0f, "damagedSave");
    }
    store().setBool(keys::stars::kIsArchive, false);
    store().flush();
  }
  if (restored) return;
  board_.createStar(globals.level);
  // A revive returns to the score this level began with, whichever way it was entered.
  store().setInt(keys::stars::kEnterLevelGrade, globals.grade);
  store().flush();
}

bool StarGameLayer::readStarArray() {
  gh::StarLayout layout{};
  for (int column = 0; column < gh::StarBoard::kColumns; ++column)
    for (int row = 0; row < gh::StarBoard::kRows; ++row) {
      const std::string key = cellKey(column, row);
      const std::optional<int> value = storedInt(key);
      const bool empty = value && (*value == -1 || *value == gh::StarBoard::kLayoutEmpty);
      if (!value || (!empty && !gh::StarColor::isValid(*value))) {
        gh::log("StarGameLayer::readStarArray refused the saved board: %s is \"%s\"", key.c_str(),
                store().rawValue(key).value_or("<missing>").c_str());
        return false;
      }
      layout[column * gh::StarBoard::kRows + row] = empty ? gh::StarBoard::kLayoutEmpty : *value;
    }
  if (!board_.fillFromLayout(layout)) return false;
  // A level ends only after a tap, so a board with nothing to tap would never end.
  if (board_.isFinish()) {
    gh::log("StarGameLayer::readStarArray refused the saved board: no group left to tap");
    return false;
  }
  return true;
}

void StarGameLayer::writeStarArray() {
  for (int column = 0; column < gh::StarBoard::kColumns; ++column)
    for (int row = 0; row < gh::StarBoard::kRows; ++row)
      store().setInt(cellKey(column, row), board_.colorAt(column, row));
}

void StarGameLayer::buildHud() {
  const StarGlobals& globals = StarGlobals::instance();
  addBackButton();
  addPicture("star/game/level.png", {0.25f * kW - 60, kH - 100}, 0.75f, 1);
  addDigits("StarLevelNum", kDigits, 44, 58, {0.25f * kW - 60, kH - 100}, 0.55f, globals.level, kLevelTag);
  addPicture("star/game/mubiao.png", {0.5f * kW - 30, kH - 60}, 0.75f, 1);
  addDigits("StarTargetNum", kDigits, 44, 58, {0.5f * kW + 60, kH - 60}, 0.45f,
            gh::getScoreByLevel(globals.level));
  scoreLabel_ =
      addDigits("StarScore", kDigits, 44, 58, {0.5f * kW, 0.5f * kH + 300}, 0.75f, globals.grade, kScoreTag);
  addMessageLine({0.5f * kW, 0.5f * kH + 350});

  for (int prop : {kBomb, kOneRecolour, kAllRecolour})
    propCount(prop) = Wallet::shared().count(propKey(prop));
  addPropButton("Button_boom", "star/game/props_boom.png", "star/game/props_boom1.png", 380,
                &StarGameLayer::props_boom);
  addPropButton("Button_trans", "star/game/props_stick.png", "star/game/props_stick1.png", 300,
                &StarGameLayer::props_trans);
  addPropButton("Button_stick", "star/game/props_trans.png", "star/game/props_trans1.png", 220,
                &StarGameLayer::props_stick);
  for (float y : {250.0f, 330.0f, 410.0f})
    addPicture("star/game/red_dot.png", {kW - 30, 0.5f * kH + y}, 0.75f, 2);
  addPropCount(kBomb, 412);
  addPropCount(kOneRecolour, 332);
  addPropCount(kAllRecolour, 252);
  bombArmedMark_ = addArmedMark("StarArmedBomb", 380);
  oneArmedMark_ = addArmedMark("StarArmedOne", 300);
}

// A ring that beats round the button of a prop that waits for its star.
gh::Node* StarGameLayer::addArmedMark(const char* name, float y) {
  gh::Node* mark = addPicture("star/game/prop_armed.png", {kW - 60, 0.5f * kH + y}, 0.75f, 0);
  mark->setName(name);
  mark->setVisible(false);
  mark->runAction(gh::RepeatForever::create(
      gh::Sequence::create(gh::ScaleTo::create(0.35f, 0.82f), gh::ScaleTo::create(0.35f, 0.75f))));
  return mark;
}

void StarGameLayer::showArmed() {
  bombArmedMark_->setVisible(armed_.isArmed(gh::StarArmedProps::Prop::Bomb));
  oneArmedMark_->setVisible(armed_.isArmed(gh::StarArmedProps::Prop::OneRecolour));
}

void StarGameLayer::addPropButton(const char* name, const char* normal, const char* pressed, float y,
                                  void (StarGameLayer::*press)()) {
  addButton(this, name, normal, pressed, {kW - 60, 0.5f * kH + y}, 0.75f)
      ->addClickEventListener([this, press](gh::ui::Widget*) { (this->*press)(); });
}

void StarGameLayer::addPropCount(int prop, float y) {
  static const char* const names[] = {"", "StarBombCount", "StarOneCount", "StarAllCount"};
  gh::Ptr<gh::Label> label = gh::Label::createWithSystemFont(std::to_string(propCount(prop)), "", 20);
  label->setName(names[prop]);
  label->setPosition({kW - 30, 0.5f * kH + y});
  addChild(label, 3);
  propLabels_[prop] = label.get();
}

int& StarGameLayer::propCount(int prop) {
  if (prop == kBomb) return bombs_;
  return prop == kOneRecolour ? oneRecolours_ : allRecolours_;
}

const char* StarGameLayer::propKey(int prop) {
  if (prop == kBomb) return keys::stars::kBombs;
  return prop == kOneRecolour ? keys::stars::kOneRecolours : keys::stars::kAllRecolours;
}

void StarGameLayer::changeProp(int prop, int n) {
  Wallet wallet = Wallet::shared();
  if (n < 0)
    wallet.spend(propKey(prop), -n);
  else
    wallet.add(propKey(prop), n);
  propCount(prop) = wallet.count(propKey(prop));
  propLabels_[prop]->setString(std::to_string(propCount(prop)));
}

bool StarGameLayer::acceptsTaps() const { return !colorMenuOpen_ && !propsLocked(); }

// Once the level is over the board belongs to the end sequence.
bool StarGameLayer::propsLocked() const { return inEndSequence() || isPauseOpen(); }

void StarGameLayer::update(float dt) {
  StarPlayScreen::update(dt);
  if (!finishing_) return;
  finishClock_ += dt;
  if (finishClock_ <= kFinishStep) return;
  popFinishStar(countdown_);
  --countdown_;
  finishClock_ = 0;
}

void StarGameLayer::onBoardTap(gh::Vec2 point, const gh::Star* hit) {
  tapPoint_ = point;
  const gh::StarArmedProps::Prop used = armed_.takeForTap();
  showArmed();
  if (used == gh::StarArmedProps::Prop::OneRecolour) {
    runTrans(hit);
  } else if (used == gh::StarArmedProps::Prop::Bomb) {
    runBoom(point, hit);
  } else if (hit) {
    removeGroup(*hit);
  }
}

void StarGameLayer::removeGroup(const gh::Star& star) {
  const gh::StarTapReport report = board_.tap(star.column, star.row);
  if (!report.removed) return;
  removeBoardGroup(report);
  StarGlobals& globals = StarGlobals::instance();
  globals.grade = addBounded(globals.grade, report.points);
  showScore(globals.grade);
  if (globals.grade >= gh::getScoreByLevel(globals.level) && !targetReached_) reachTarget();
  setMessage(format("消除%d颗星星,得分:%d", report.groupSize, report.points));
  if (report.finished)
    startEndOfLevel();
  else
    countdown_ = kFinishCountdown;
}

void StarGameLayer::reachTarget() {
  targetReached_ = true;
  gh::Sprite* logo = addSprite(this, "star/game/win_logo.png", {kW / 2, kH / 2}, 1.0f);
  logo->setName("StarWinLogo");
  logo->setLocalZOrder(4);
  logo->runAction(gh::Spawn::create(gh::MoveBy::create(1.0f, {0, 230}), gh::ScaleBy::create(1.0f, 0.55f)));
  sound_.effect("star/music/grade_win.mp3");
}

void StarGameLayer::startEndOfLevel() {
  beginEndSequence();
  starsLeft_ = board_.totalStarNum();
  const int k = starsLeft_;
  if (k < 10) {
    gh::Sprite* banner = addSprite(this, "star/game/bonus_time.png", {kW / 2, kH / 2});
    banner->setName("StarBonusBanner");
    banner->setLocalZOrder(4);
    banner->setOpacity(0);
    banner->runAction(
        gh::Sequence::create(gh::Spawn::create(gh::FadeIn::create(1.5f), gh::ScaleTo::create(1.5f, 1.2f)),
                             gh::RemoveSelf::create()));
    sound_.effect("star/music/bonus_time.mp3");
    schedule([this](float) { updataBonusNum(); }, 0.5f, kBonusTimer);
  } else {
    startFinishing();
  }
  if (k > 10) {
    setMessage(format("剩余%d颗星星,奖励:%d", k, 0));
    return;
  }
  countdown_ = k;
  const int bonus = gh::finishingBonus(k);
  StarGlobals::instance().grade = addBounded(StarGlobals::instance().grade, bonus);
  showScore(StarGlobals::instance().grade);
  setMessage(format("剩余%d颗星星,奖励:%d", k, bonus));
}

void StarGameLayer::updataBonusNum() {
  if (bonusTicks_ == 3) {
    startFinishing();
    unschedule(kBonusTimer);
    bonusTicks_ = 0;
    return;
  }
  ++bonusTicks_;
}

void StarGameLayer::startFinishing() {
  finishing_ = true;
  finishClock_ = 0;
}

void StarGameLayer::popFinishStar(int countdown) {
  if (countdown > 4) {
    if (view_.popFirstFromRight(5)) sound_.effect("star/music/pop_star.mp3");
    return;
  }
  const int particles = 4 * view_.starsShown();
  view_.forEachFromRight([&](int column, int row) {
    view_.pop(column, row, particles);
    rewardMove(std::min(starsLeft_, 10));
  });
  finishing_ = false;
  scheduleOnce([this](float) { selectUI(); }, 2.0f, "selectUI");
}

void StarGameLayer::rewardMove(int starsLeft) {
  gh::LabelAtlas* label =
      addDigits("StarReward", kDigits, 44, 58, {kW / 2, kH / 2}, 0.5f, gh::finishingBonus(starsLeft));
  label->setLocalZOrder(4);
  label->runAction(
      gh::Sequence::create(gh::MoveTo::create(1.0f, {0.5f * kW, 0.5f * kH + 300}), gh::RemoveSelf::create()));
}

void StarGameLayer::selectUI() {
  setEnded();
  StarGlobals& globals = StarGlobals::instance();
  if (globals.grade < gh::getScoreByLevel(globals.level)) {
    if (globals.starReviveNum <= 0)
      losePopup();
    else
      gameOver();
    return;
  }
  if (globals.level % 2 == 1) {
    ++globals.level;
    nextLevel();
    return;
  }
  xGetInsert(1);
  ++globals.level;
  nextPopup();
}

void StarGameLayer::nextLevel() {
  gh::Ptr<ModalLayer> banner = ModalLayer::create({0, 0, 0, 0});
  banner->setName("StarNextLevel");
  banner->holdBackKey();
  sound_.effect("star/music/over_win.mp3");
  gh::Sprite* bg = addSprite(banner, "star/game/color_bg.png", {kW / 2, kH / 2});
  const gh::Size size = bg->getContentSize();
  // The banner, and under it, clear of it, the next target's caption beside its number.
  addSprite(bg, "over/next_logo.png", {size.width / 2, size.height / 2 + 110}, 1.0f);
  addSprite(bg, "over/aim.png", {size.width / 2 - 90, size.height / 2}, 1.0f);
  gh::Ptr<gh::LabelAtlas> aim = gh::LabelAtlas::create(
      std::to_string(gh::getScoreByLevel(StarGlobals::instance().level)), "over/aim_num.png", 44, 58, '0');
  aim->setName("StarNextAim");
  aim->setAnchorPoint({0.5f, 0.5f});
  aim->setScale(0.65f);
  aim->setPosition({size.width / 2 + 70, size.height / 2});
  bg->addChild(aim);
  banner->showOn(this, kDialogZ);
  scheduleOnce([this](float) { nextGame(); }, 2.5f, "nextGame");
}

void StarGameLayer::nextGame() {
  store().setInt(keys::stars::kEnterLevelGrade, StarGlobals::instance().grade);
  store().flush();
  openStarScene(&StarGameLayer::createScene);
}

// The panel PANEL of the shared end layout, with the target AIM and the score.
ModalLayer* StarGameLayer::showOverNode(const char* panel, int aim) {
  gh::Ptr<gh::ui::Widget> layout = gh::ui::LayoutLoader::load(kOverNode);
  if (!layout) return nullptr;
  gh::Ptr<ModalLayer> dialog = ModalLayer::create();
  dialog->setName(std::string("StarOverNode_") + panel);
  dialog->holdBackKey();
  layout->setScale(0.75f);
  dialog->addChild(layout);
  if (!UIUtils::seekNodeByName(layout, panel)) return nullptr;
  // Both panels carry the figures, so that whichever is looked at reads the same.
  for (const char* name : {"Panel_1", "Panel_2"}) {
    gh::Node* node = UIUtils::seekNodeByName(layout, name);
    if (!node) continue;
    node->setVisible(std::string(name) == panel);
    UIUtils::setText(node, "aim_grade", std::to_string(aim));
    UIUtils::setText(node, "grade", std::to_string(StarGlobals::instance().grade));
  }
  dialog->showOn(this, kDialogZ);
  return dialog.get();
}

void StarGameLayer::nextPopup() {
  ModalLayer* dialog = showOverNode("Panel_1", gh::getScoreByLevel(StarGlobals::instance().level - 1));
  if (!dialog) return;
  gh::Node* panel = UIUtils::seekNodeByName(dialog, "Panel_1");
  UIUtils::initButtonClick(panel, "over_next", [this](gh::Ref*) { nextGame(); });
  UIUtils::initButtonClick(panel, "over_back", [](gh::Ref*) {
    const StarGlobals& globals = StarGlobals::instance();
    store().setInt(keys::stars::kLevel, globals.level);
    store().flush();
    store().setInt(keys::stars::kGrade, globals.grade);
    store().flush();
    store().setBool(keys::stars::kIsArchive, true);
    store().flush();
    store().setBool(keys::stars::kWinBack, true);
    store().flush();
    openStarScene(&StarHallScene::createScene);
  });
}

void StarGameLayer::gameOver() {
  xGetInsert(StarGlobals::instance().level);
  gh::Ptr<ModalLayer> offer = ModalLayer::create({0, 0, 0, 0});
  offer->setName("StarReviveOffer");
  offer->holdBackKey();
  sound_.effect("star/music/defeat.mp3");
  addSprite(offer, "star/game/color_bg.png", {kW / 2, kH / 2});
  gh::Sprite* box = addSprite(offer, "over/c_bg.png", {kW / 2, kH / 2});
  const gh::Size size = box->getContentSize();
  addSprite(box, "over/c_logo.png", {size.width / 2, size.height - 50}, 1.0f);
  addSprite(box, "over/c_label.png", {size.width / 2, size.height / 2 + 30}, 1.0f);
  addButton(box, "Button_revive", "over/continue.png", "over/continue_1.png",
            {size.width / 2, size.height / 2 - 100})
      ->addClickEventListener([this](gh::ui::Widget*) { againGame(); });
  ModalLayer* shown = offer.get();
  addButton(box, "Button_revive_close", "over/close.png", "over/close_1.png",
            {size.width - 50, size.height - 50})
      ->addClickEventListener([this, shown](gh::ui::Widget*) {
        if (shown->isClosing()) return;
        shown->close();
        losePopup();
      });
  offer->showOn(this, kDialogZ);
}

void StarGameLayer::againGame() {
  if (gh::Director::getInstance().isSwitchingScene()) return;  // pressed twice
  xGetNative();
  StarGlobals& globals = StarGlobals::instance();
  globals.starReviveNum -= 1;
  globals.grade = readStoredInt(store(), keys::stars::kEnterLevelGrade, 0, kMostStored, 0);
  openStarScene(&StarGameLayer::createScene);
}

void StarGameLayer::losePopup() {
  xGetInsert(6);
  ModalLayer* dialog = showOverNode("Panel_2", gh::getScoreByLevel(StarGlobals::instance().level));
  if (!dialog) return;
  gh::Node* panel = UIUtils::seekNodeByName(dialog, "Panel_2");
  UIUtils::initButtonClick(panel, "over_back", [](gh::Ref*) {
    StarGlobals& globals = StarGlobals::instance();
    globals.grade = 0;
    globals.level = 1;
    store().setBool(keys::stars::kIsArchive, false);
    store().flush();
    openStarScene(&StarHallScene::createScene);
  });
  UIUtils::initButtonClick(panel, "over_again", [](gh::Ref*) {
    StarGlobals::instance().newGame();
    openStarScene(&StarGameLayer::createScene);
  });
}

void StarGameLayer::props_boom() { pressWaitingProp(gh::StarArmedProps::Prop::Bomb, kBomb); }

void StarGameLayer::props_trans() { pressWaitingProp(gh::StarArmedProps::Prop::OneRecolour, kOneRecolour); }

void StarGameLayer::pressWaitingProp(gh::StarArmedProps::Prop prop, int counted) {
  if (propsLocked()) return;
  if (armed_.isArmed(prop)) {
    armed_.press(prop);
    showArmed();
    return;
  }
  if (propCount(counted) <= 0) {
    wh_property = counted;
    propLayer();
    return;
  }
  armed_.press(prop);
  changeProp(counted, -1);
  showArmed();
}

void StarGameLayer::props_stick() {
  if (propsLocked() || view_.isMoving()) return;
  if (allRecolours_ <= 0) {
    wh_property = kAllRecolour;
    propLayer();
    return;
  }
  runStick();
  changeProp(kAllRecolour, -1);
}

void StarGameLayer::runStick() {
  for (const gh::StarRecolor& change : board_.runStick().recolored)
    view_.recolor(change.column, change.row, change.color);
}

void StarGameLayer::runBoom(gh::Vec2, const gh::Star* hit) {
  if (!hit) return;
  view_.showRemoval(board_.runBoom(hit->column, hit->row));
}

void StarGameLayer::propLayer() {
  gh::Ptr<gh::ui::Widget> layout = gh::ui::LayoutLoader::load(kPropNode);
  if (!layout) return;
  gh::Ptr<ModalLayer> offer = ModalLayer::create();
  offer->setName("StarPropOffer");
  layout->setScale(0.75f);
  offer->addChild(layout);
  ModalLayer* shown = offer.get();
  gh::Node* panel = UIUtils::seekNodeByName(layout, "Panel_1");
  const int prop = wh_property;
  UIUtils::initButtonClick(panel, "Button_1", [this, shown, prop](gh::Ref*) {
    if (shown->isClosing()) return;
    xGetNative();
    changeProp(prop, kPropsPerOffer);
    shown->close();
  });
  UIUtils::initButtonClick(panel, "Button_2", [shown](gh::Ref*) { shown->close(); });
  offer->showOn(this, kDialogZ);
}

void StarGameLayer::runTrans(const gh::Star* star) {
  if (!star) return;
  const gh::Vec2 at = view_.drawnPosition(star->column, star->row);
  const float x = at.x < 170 ? at.x + 170 : (at.x > 370 ? at.x - 170 : at.x + 27);
  gh::Ptr<gh::Sprite> menu = gh::Sprite::create("star/game/menu_Text1.png");
  menu->setName("StarColorMenu");
  menu->setPosition({x, at.y + 82});
  const float middle = menu->getContentSize().height / 2;
  for (int color = 0; color < gh::StarColor::kCount; ++color) {
    const std::string picture = gh::StarColor::picture(color);
    gh::ui::Button* button =
        addButton(menu, ("StarColor_" + std::to_string(color + 1)).c_str(), picture.c_str(), picture.c_str(),
                  {54.0f * (color + 1), middle}, 0.75f);
    button->setTag(color + 1);
    button->addClickEventListener([this, color](gh::ui::Widget*) { colorButton(color + 1); });
  }
  addButton(menu, "StarColorBack", "star/game/back_click.png", "star/game/back_click1.png", {324, middle})
      ->addClickEventListener([this](gh::ui::Widget*) { backClickCallBack(); });
  addChild(menu, 6, kColorMenuTag);
  colorMenuOpen_ = true;
}

void StarGameLayer::closeColorMenu() {
  removeChildByTag(kColorMenuTag);
  colorMenuOpen_ = false;
}

void StarGameLayer::colorButton(int tag) {
  if (!colorMenuOpen_) return;
  closeColorMenu();
  const gh::Star* star = view_.starUnder(board_, tapPoint_);
  if (!star) return;
  const int column = star->column, row = star->row;
  if (board_.setStarColor(column, row, tag - 1)) view_.recolor(column, row, tag - 1);
}

void StarGameLayer::backClickCallBack() {
  if (!colorMenuOpen_) return;
  closeColorMenu();
  changeProp(kOneRecolour, 1);
}

void StarGameLayer::retentionData() {
  const StarGlobals& globals = StarGlobals::instance();
  store().setInt(keys::stars::kLevel, globals.level);
  store().setInt(keys::stars::kGrade, globals.grade);
  writeStarArray();
  store().setBool(keys::stars::kIsArchive, true);
  store().flush();
}

std::optional<gh::Vec2> StarGameLayer::chooseBoardTap() {
  if (armed_.any()) return std::nullopt;
  const std::optional<StarCell> cell = largestGroup(board_);
  if (!cell) return std::nullopt;
  return cellCentre(cell->column, cell->row);
}

std::vector<std::string> StarGameLayer::playerButtons() const {
  return {"over_next", "Button_revive", "over_again", "StarColorBack", "Button_2"};
}

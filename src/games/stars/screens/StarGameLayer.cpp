/*
 * Plays the endless star game on screen: StarRun decides what a tap or prop does, board_ holds the
 * stars, and view_ and the labels show the result. A tap goes to the run, and the kind of use it
 * reports picks the animation. When a removal finishes the level, startEndOfLevel() takes over: an
 * optional bonus banner, then stars popped from update(), then selectUI(), which asks the run for
 * the outcome. That outcome leads to a banner or a dialog, and from there StarFlow opens the next
 * level's screen or the hall. The run lives outside this layer, so level, score and props carry
 * over to the next one.
 */
#include "games/stars/screens/StarGameLayer.h"

#include <algorithm>

#include "bridge/JavaBridge.h"
#include "games/stars/StarColor.h"
#include "games/stars/StarSave.h"
#include "games/stars/StarScore.h"
#include "games/stars/screens/StarFlow.h"
#include "games/stars/screens/StarPlayer.h"
#include "kit/GameToast.h"
#include "kit/ModalLayer.h"
#include "kit/UIUtils.h"
#include "platform/CompositeActions.h"
#include "platform/Director.h"
#include "platform/InstantActions.h"
#include "platform/IntervalActions.h"
#include "platform/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutLoader.h"
#include "platform/ui/Text.h"

namespace {
constexpr float kW = gh::kDesignWidth;
constexpr float kH = gh::kDesignHeight;
constexpr const char* kDigits = "star/game/0-9num.png";
// The same name starts and stops the timer, so both calls must use it.
constexpr const char* kBonusTimer = "updataBonusNum";
constexpr const char* kOverNode = "over/overNode.csb";
constexpr const char* kPropNode = "star/popup/propNode.csb";
// Seconds that must pass between two steps of the closing countdown in update().
constexpr float kFinishStep = 0.2f;

gh::StarRun& run() { return gh::StarRun::current(); }

// The pointer returned is not an owning one: the parent keeps the button alive once the local Ptr
// is gone.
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

// Returns null when init() fails, which StarFlow takes as a reason to stay on the current screen.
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
  gh::StarSave save = gh::StarSave::shared();
  // Once this is the running screen, so the toast shows on it.
  if (run().openLevel(save, board_) == gh::StarRun::Opened::DamagedSave)
    scheduleOnce([](float) { GameToast::show(kDamagedSave); }, 0.0f, "damagedSave");
  // Must follow openLevel(), which fills board_ and settles the level, target and score that
  // buildHud() reads.
  view_.build(board_);
  buildHud();
  return true;
}

void StarGameLayer::buildHud() {
  addBackButton();
  addPicture("star/game/level.png", {0.25f * kW - 60, kH - 100}, 0.75f, 1);
  addDigits("StarLevelNum", kDigits, 44, 58, {0.25f * kW - 60, kH - 100}, 0.55f, run().level(), kLevelTag);
  addPicture("star/game/mubiao.png", {0.5f * kW - 30, kH - 60}, 0.75f, 1);
  addDigits("StarTargetNum", kDigits, 44, 58, {0.5f * kW + 60, kH - 60}, 0.45f, run().target());
  scoreLabel_ =
      addDigits("StarScore", kDigits, 44, 58, {0.5f * kW, 0.5f * kH + 300}, 0.75f, run().grade(), kScoreTag);
  addMessageLine({0.5f * kW, 0.5f * kH + 350});

  addPropButton("Button_boom", "star/game/props_boom.png", "star/game/props_boom1.png", 380,
                &StarGameLayer::props_boom);
  // Handlers and pictures are crossed here: Button_trans shows the props_stick picture and
  // recolours one star, while Button_stick shows the props_trans picture and recolours many.
  addPropButton("Button_trans", "star/game/props_stick.png", "star/game/props_stick1.png", 300,
                &StarGameLayer::props_trans);
  addPropButton("Button_stick", "star/game/props_trans.png", "star/game/props_trans1.png", 220,
                &StarGameLayer::props_stick);
  for (float y : {250.0f, 330.0f, 410.0f})
    addPicture("star/game/red_dot.png", {kW - 30, 0.5f * kH + y}, 0.75f, 2);
  // Each count sits 32 above its button's height (380 gives 412) and 2 above its red dot. The
  // drawing order is ring 0, button 1, dot 2, count 3, so the number stays on top.
  addPropCount(gh::StarRun::kBomb, 412);
  addPropCount(gh::StarRun::kOneRecolour, 332);
  addPropCount(gh::StarRun::kAllRecolour, 252);
  bombArmedMark_ = addArmedMark("StarArmedBomb", 380);
  oneArmedMark_ = addArmedMark("StarArmedOne", 300);
}

// A ring that beats round the button of a prop that waits for its star.
gh::Node* StarGameLayer::addArmedMark(const char* name, float y) {
  gh::Node* mark = addPicture("star/game/prop_armed.png", {kW - 60, 0.5f * kH + y}, 0.75f, 0);
  mark->setName(name);
  mark->setVisible(false);
  // The beat runs on while the mark is hidden; showArmed() just switches its visibility.
  mark->runAction(gh::RepeatForever::create(
      gh::Sequence::create(gh::ScaleTo::create(0.35f, 0.82f), gh::ScaleTo::create(0.35f, 0.75f))));
  return mark;
}

// The rings do not follow the run by themselves, so this is called after a board tap and after a
// prop press, either of which may change what is armed.
void StarGameLayer::showArmed() {
  bombArmedMark_->setVisible(run().armed().isArmed(gh::StarArmedProps::Prop::Bomb));
  oneArmedMark_->setVisible(run().armed().isArmed(gh::StarArmedProps::Prop::OneRecolour));
}

void StarGameLayer::addPropButton(const char* name, const char* normal, const char* pressed, float y,
                                  void (StarGameLayer::*press)()) {
  addButton(this, name, normal, pressed, {kW - 60, 0.5f * kH + y}, 0.75f)
      ->addClickEventListener([this, press](gh::ui::Widget*) { (this->*press)(); });
}

// The names and propLabels_ are both indexed by the prop's value, so a change to the StarRun::Prop
// values must be matched here.
void StarGameLayer::addPropCount(gh::StarRun::Prop prop, float y) {
  static const char* const names[] = {"", "StarBombCount", "StarOneCount", "StarAllCount"};
  gh::Ptr<gh::Label> label = gh::Label::createWithSystemFont(std::to_string(run().props(prop)), "", 20);
  label->setName(names[prop]);
  label->setPosition({kW - 30, 0.5f * kH + y});
  addChild(label, 3);
  propLabels_[prop] = label.get();
}

// Call this after a prop count changes, as the label keeps its old text until then.
void StarGameLayer::showProps(gh::StarRun::Prop prop) {
  propLabels_[prop]->setString(std::to_string(run().props(prop)));
}

bool StarGameLayer::acceptsTaps() const { return !colorMenuOpen_ && !propsLocked(); }

// Once the level is over the board belongs to the end sequence.
bool StarGameLayer::propsLocked() const { return inEndSequence() || isPauseOpen(); }

void StarGameLayer::update(float dt) {
  StarPlayScreen::update(dt);
  if (!finishing_) return;
  finishClock_ += dt;
  // One step at most per frame: the clock restarts from 0 and does not carry the surplus, so a
  // long frame does not pop several stars at once.
  if (finishClock_ <= kFinishStep) return;
  popFinishStar(countdown_);
  --countdown_;
  finishClock_ = 0;
}

void StarGameLayer::onBoardTap(gh::Vec2 point, const gh::Star* hit) {
  // Kept for colorButton(), which needs the place again once a colour has been picked.
  tapPoint_ = point;
  const gh::StarRunTap tap = run().tap(board_, hit);
  // The tap may have used up an armed prop, so the rings are refreshed whatever the tap turned out
  // to be.
  showArmed();
  if (tap.use == gh::StarRunTap::Use::ChooseColour)
    runTrans(hit);
  else if (tap.use == gh::StarRunTap::Use::Bomb)
    view_.showRemoval(tap.bomb);
  else if (tap.use == gh::StarRunTap::Use::Group && tap.group.removed)
    showGroupRemoved(tap);
}

void StarGameLayer::showGroupRemoved(const gh::StarRunTap& tap) {
  const gh::StarTapReport& report = tap.group;
  removeBoardGroup(report);
  showScore(run().grade());
  if (tap.reachedTarget) reachTarget();
  setMessage(format("消除%d颗星星,得分:%d", report.groupSize, report.points));
  // The countdown is reset after each group that does not end the level, so the end sequence has a
  // start value even when more than ten stars remain.
  if (report.finished)
    startEndOfLevel();
  else
    countdown_ = kFinishCountdown;
}

void StarGameLayer::reachTarget() {
  gh::Sprite* logo = addSprite(this, "star/game/win_logo.png", {kW / 2, kH / 2}, 1.0f);
  logo->setName("StarWinLogo");
  logo->setLocalZOrder(4);
  // Rises 230 and shrinks to 0.55 within the same second. Nothing removes it afterwards, so it
  // stays as a sign that the target is reached until the screen is replaced.
  logo->runAction(gh::Spawn::create(gh::MoveBy::create(1.0f, {0, 230}), gh::ScaleBy::create(1.0f, 0.55f)));
  sound_.effect("star/music/grade_win.mp3");
}

// Fewer than ten stars left bring the bonus banner and a wait before the popping; otherwise the
// popping starts at once. The count is kept in starsLeft_ because the reward labels need it after
// the stars have gone.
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
  // More than ten stars earn nothing, and countdown_ keeps the value it had. Exactly ten goes on
  // below, where the formula also gives 0: 2000 - 20 * 100.
  if (k > 10) {
    setMessage(format("剩余%d颗星星,奖励:%d", k, 0));
    return;
  }
  countdown_ = k;
  // The bonus joins the score here, before selectUI() has the run judge the level. Three stars
  // left give 2000 - 20 * 9 = 1820.
  const int bonus = run().addFinishingBonus(k);
  showScore(run().grade());
  setMessage(format("剩余%d颗星星,奖励:%d", k, bonus));
}

void StarGameLayer::updataBonusNum() {
  // Three calls count up and the fourth starts the popping, so at half a second each the wait is
  // about two seconds, longer than the banner's 1.5.
  if (bonusTicks_ == 3) {
    startFinishing();
    unschedule(kBonusTimer);
    bonusTicks_ = 0;
    return;
  }
  ++bonusTicks_;
}

// Restarting the clock gives the first step its full delay too.
void StarGameLayer::startFinishing() {
  finishing_ = true;
  finishClock_ = 0;
}

// Above 4, each step pops one star; at 4 or below, all that remain go together. With seven stars
// left, the countdown runs 7, 6, 5 for single pops, and at 4 the last four burst at once. With
// none left, the first step finds nothing to pop and goes straight on to the outcome.
void StarGameLayer::popFinishStar(int countdown) {
  if (countdown > 4) {
    if (view_.popFirstFromRight(5)) sound_.effect("star/music/pop_star.mp3");
    return;
  }
  // Counted before the loop, since popping changes the number shown. Four stars give each burst 16
  // particles.
  const int particles = 4 * view_.starsShown();
  view_.forEachFromRight([&](int column, int row) {
    view_.pop(column, row, particles);
    rewardMove(std::min(starsLeft_, 10));
  });
  // Stops the steps in update(), which would otherwise schedule the outcome again. The two seconds
  // leave time for the reward labels, which fly for one.
  finishing_ = false;
  scheduleOnce([this](float) { selectUI(); }, 2.0f, "selectUI");
}

// For show only: the label flies to where the score stands, but startEndOfLevel() has already
// added the bonus.
void StarGameLayer::rewardMove(int starsLeft) {
  gh::LabelAtlas* label =
      addDigits("StarReward", kDigits, 44, 58, {kW / 2, kH / 2}, 0.5f, gh::finishingBonus(starsLeft));
  label->setLocalZOrder(4);
  label->runAction(
      gh::Sequence::create(gh::MoveTo::create(1.0f, {0.5f * kW, 0.5f * kH + 300}), gh::RemoveSelf::create()));
}

// endLevel() may move the run to the next level, so whatever runs after it reads the new level and
// target.
void StarGameLayer::selectUI() {
  setEnded();
  switch (run().endLevel()) {
    case gh::StarOutcome::Lost:
      losePopup();
      return;
    case gh::StarOutcome::ReviveOffer:
      gameOver();
      return;
    case gh::StarOutcome::NextLevel:
      nextLevel();
      return;
    case gh::StarOutcome::NextLevelOrLeave:
      xGetInsert(1);
      nextPopup();
      return;
  }
}

// Needs no press: the banner shows the coming target, already the run's current one, and the next
// screen opens after 2.5 seconds.
void StarGameLayer::nextLevel() {
  gh::Ptr<ModalLayer> banner = ModalLayer::create({0, 0, 0, 0});
  banner->setName("StarNextLevel");
  banner->holdBackKey();
  sound_.effect("star/music/over_win.mp3");
  gh::Sprite* bg = addSprite(banner, "star/game/color_bg.png", {kW / 2, kH / 2});
  // Children are placed in the background's own coordinates, so positions come from its size and
  // not from the screen's.
  const gh::Size size = bg->getContentSize();
  // The banner, and under it, clear of it, the next target's caption beside its number.
  addSprite(bg, "over/next_logo.png", {size.width / 2, size.height / 2 + 110}, 1.0f);
  addSprite(bg, "over/aim.png", {size.width / 2 - 90, size.height / 2}, 1.0f);
  gh::Ptr<gh::LabelAtlas> aim =
      gh::LabelAtlas::create(std::to_string(run().target()), "over/aim_num.png", 44, 58, '0');
  aim->setName("StarNextAim");
  aim->setAnchorPoint({0.5f, 0.5f});
  aim->setScale(0.65f);
  aim->setPosition({size.width / 2 + 70, size.height / 2});
  bg->addChild(aim);
  banner->showOn(this, kDialogZ);
  scheduleOnce([this](float) { nextGame(); }, 2.5f, "nextGame");
}

// Reached from the banner's timer or from the dialog's button. The score must be stored before the
// switch, as it is what a revive in the coming level returns to.
void StarGameLayer::nextGame() {
  gh::StarSave::shared().setLevelStartGrade(run().grade());
  StarFlow::openEndless();
}

// The panel PANEL of the shared end layout, with the target AIM and the score.
ModalLayer* StarGameLayer::showOverNode(const char* panel, int aim) {
  // Returns null when the layout does not load or lacks the panel, so callers check before wiring
  // buttons. The pointer is not an owning one; the dialog belongs to this layer once shown.
  gh::Ptr<gh::ui::Widget> layout = gh::ui::LayoutLoader::load(kOverNode);
  if (!layout) return nullptr;
  gh::Ptr<ModalLayer> dialog = ModalLayer::create();
  dialog->setName(std::string("StarOverNode_") + panel);
  dialog->holdBackKey();
  layout->setScale(0.75f);
  dialog->addChild(layout);
  // Looked up before showOn(), so a layout without the panel is dropped unseen.
  if (!UIUtils::seekNodeByName(layout, panel)) return nullptr;
  // Both panels carry the figures, so that whichever is looked at reads the same.
  for (const char* name : {"Panel_1", "Panel_2"}) {
    gh::Node* node = UIUtils::seekNodeByName(layout, name);
    if (!node) continue;
    node->setVisible(std::string(name) == panel);
    UIUtils::setText(node, "aim_grade", std::to_string(aim));
    UIUtils::setText(node, "grade", std::to_string(run().grade()));
  }
  dialog->showOn(this, kDialogZ);
  return dialog.get();
}

void StarGameLayer::nextPopup() {
  // The run has already moved on, so the target just passed is the one before: after level 3,
  // level() is 4 and the dialog shows the target of 3.
  ModalLayer* dialog = showOverNode("Panel_1", gh::getScoreByLevel(run().level() - 1));
  if (!dialog) return;
  gh::Node* panel = UIUtils::seekNodeByName(dialog, "Panel_1");
  UIUtils::initButtonClick(panel, "over_next", [this](gh::Ref*) { nextGame(); });
  UIUtils::initButtonClick(panel, "over_back", [](gh::Ref*) {
    // Stores the coming level and the score without cells, so a later return starts that level on
    // a fresh board.
    gh::StarSave::shared().saveBetweenLevels(run().level(), run().grade());
    StarFlow::openHall();
  });
}

void StarGameLayer::gameOver() {
  xGetInsert(run().level());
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
  // A plain pointer on purpose: the button belongs to the offer, and an owning Ptr in its listener
  // would make the offer keep itself alive.
  ModalLayer* shown = offer.get();
  addButton(box, "Button_revive_close", "over/close.png", "over/close_1.png",
            {size.width - 50, size.height - 50})
      ->addClickEventListener([this, shown](gh::ui::Widget*) {
        // A second press while the offer closes would open a second lose dialog.
        if (shown->isClosing()) return;
        shown->close();
        losePopup();
      });
  offer->showOn(this, kDialogZ);
}

// The check stands before everything else because openEndless() refuses just the screen switch;
// without it, a second press would still revive the run again.
void StarGameLayer::againGame() {
  if (StarFlow::switching()) return;  // pressed twice
  xGetNative();
  run().revive(gh::StarSave::shared());
  StarFlow::openEndless();
}

// Reached when the level is lost outright and when the revive offer is closed. The run has not
// advanced here, so target() is the one that was missed.
void StarGameLayer::losePopup() {
  xGetInsert(6);
  ModalLayer* dialog = showOverNode("Panel_2", run().target());
  if (!dialog) return;
  gh::Node* panel = UIUtils::seekNodeByName(dialog, "Panel_2");
  // Going back ends the run and drops the saved game, so the hall has none to continue.
  UIUtils::initButtonClick(panel, "over_back", [](gh::Ref*) {
    run().leave();
    gh::StarSave::shared().forgetSavedGame();
    StarFlow::openHall();
  });
  UIUtils::initButtonClick(panel, "over_again", [](gh::Ref*) {
    run().newGame();
    StarFlow::openEndless();
  });
}

void StarGameLayer::props_boom() { pressWaitingProp(gh::StarArmedProps::Prop::Bomb, gh::StarRun::kBomb); }

void StarGameLayer::props_trans() {
  pressWaitingProp(gh::StarArmedProps::Prop::OneRecolour, gh::StarRun::kOneRecolour);
}

// An offer returns early, as nothing was armed. Arming redraws the count as well as the ring.
void StarGameLayer::pressWaitingProp(gh::StarArmedProps::Prop prop, gh::StarRun::Prop counted) {
  if (propsLocked()) return;
  switch (run().pressWaitingProp(prop)) {
    case gh::StarPropPress::Offer:
      propLayer(counted);
      return;
    case gh::StarPropPress::Armed:
      showProps(counted);
      break;
    case gh::StarPropPress::Disarmed:
      break;
  }
  showArmed();
}

void StarGameLayer::props_stick() {
  // Also refused while stars slide, so the recolouring meets sprites that rest in their cells.
  if (propsLocked() || view_.isMoving()) return;
  gh::StarStickReport report;
  // The run changes board_ and lists the changed cells in the report; the loop below brings just
  // those sprites into line. A refusal leads to the offer instead.
  if (!run().useAllRecolour(board_, report)) {
    propLayer(gh::StarRun::kAllRecolour);
    return;
  }
  for (const gh::StarRecolor& change : report.recolored)
    view_.recolor(change.column, change.row, change.color);
  showProps(gh::StarRun::kAllRecolour);
}

void StarGameLayer::propLayer(gh::StarRun::Prop prop) {
  gh::Ptr<gh::ui::Widget> layout = gh::ui::LayoutLoader::load(kPropNode);
  if (!layout) return;
  gh::Ptr<ModalLayer> offer = ModalLayer::create();
  offer->setName("StarPropOffer");
  layout->setScale(0.75f);
  offer->addChild(layout);
  ModalLayer* shown = offer.get();
  gh::Node* panel = UIUtils::seekNodeByName(layout, "Panel_1");
  UIUtils::initButtonClick(panel, "Button_1", [this, shown, prop](gh::Ref*) {
    // Keeps a second press during the closing from adding the props again.
    if (shown->isClosing()) return;
    xGetNative();
    run().addProps(prop, gh::StarRun::kPropsPerOffer);
    showProps(prop);
    shown->close();
  });
  UIUtils::initButtonClick(panel, "Button_2", [shown](gh::Ref*) { shown->close(); });
  offer->showOn(this, kDialogZ);
}

void StarGameLayer::runTrans(const gh::Star* star) {
  if (!star) return;
  const gh::Vec2 at = view_.drawnPosition(star->column, star->row);
  // Shifts the menu sideways to suit the star's place: a star at 100 puts it at 270, one at 400 at
  // 230, and one at 300 at 327.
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
    // Tags start at 1, one above the colour's index; colorButton() takes the 1 off again.
    button->setTag(color + 1);
    button->addClickEventListener([this, color](gh::ui::Widget*) { colorButton(color + 1); });
  }
  // 324 is six steps of 54, the place after five colours in the same row.
  addButton(menu, "StarColorBack", "star/game/back_click.png", "star/game/back_click1.png", {324, middle})
      ->addClickEventListener([this](gh::ui::Widget*) { backClickCallBack(); });
  addChild(menu, 6, kColorMenuTag);
  // Holds back board taps through acceptsTaps() until closeColorMenu() clears it.
  colorMenuOpen_ = true;
}

void StarGameLayer::closeColorMenu() {
  removeChildByTag(kColorMenuTag);
  colorMenuOpen_ = false;
}

void StarGameLayer::colorButton(int tag) {
  if (!colorMenuOpen_) return;
  closeColorMenu();
  // The star is looked up afresh from the tapped point, so no Star pointer has to stay valid while
  // the menu is open.
  const gh::Star* star = view_.starUnder(board_, tapPoint_);
  if (!star) return;
  const int column = star->column, row = star->row;
  // The model goes first, and the sprite changes only if the board accepted the colour.
  if (board_.setStarColor(column, row, tag - 1)) view_.recolor(column, row, tag - 1);
}

// Cancelling gives the one-star recolour back. The check on the open menu keeps a second press
// from giving another.
void StarGameLayer::backClickCallBack() {
  if (!colorMenuOpen_) return;
  closeColorMenu();
  run().addProps(gh::StarRun::kOneRecolour, 1);
  showProps(gh::StarRun::kOneRecolour);
}

void StarGameLayer::retentionData() { gh::StarSave::shared().saveGame(run().level(), run().grade(), board_); }

// Turns the cell StarPlayer picks into a point, the cell's centre, so the choice has the form of a
// tap; none when it finds no cell.
std::optional<gh::Vec2> StarGameLayer::chooseBoardTap() {
  const std::optional<StarCell> cell = StarPlayer::endlessTap(board_, run().armed());
  if (!cell) return std::nullopt;
  return cellCentre(cell->column, cell->row);
}

std::vector<std::string> StarGameLayer::playerButtons() const { return StarPlayer::kEndlessButtons; }

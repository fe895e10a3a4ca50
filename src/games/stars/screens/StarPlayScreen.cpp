/*
 * Carries the play that both star games share: touches, the back key and autoplay presses become
 * board taps or a pause, and a removal becomes sprites, pops and praise. A touch goes through
 * onTouchBegan to the mode's onBoardTap, at once when the stars rest, otherwise by way of heldTap_
 * and the first update that finds them still. backClick freezes the game with holdGame and sets
 * pauseOpen_, and the pause screen's closing callback undoes both. initPlayScreen has to run
 * before play, as it reads the sound switches, registers the listeners and starts update.
 */
#include "games/stars/screens/StarPlayScreen.h"

#include <cstdio>

#include "bridge/JavaBridge.h"
#include "games/stars/StarSave.h"
#include "games/stars/screens/StarPauseGame.h"
#include "kit/HowToPlay.h"
#include "kit/ModalLayer.h"
#include "kit/UIUtils.h"
#include "platform/CompositeActions.h"
#include "platform/Director.h"
#include "platform/EventDispatcher.h"
#include "platform/EventListenerKeyboard.h"
#include "platform/EventListenerTouchOneByOne.h"
#include "platform/InstantActions.h"
#include "platform/IntervalActions.h"
#include "platform/Sprite.h"
#include "platform/ui/Button.h"

namespace {
constexpr const char* kPopSound = "star/music/pop_star.mp3";
constexpr const char* kPopTimer = "playEffectMusic";
constexpr float kW = gh::kDesignWidth;
constexpr float kH = gh::kDesignHeight;

// The ticks (0.1 s apart) at which a group of N pops again.
bool popsAgainAt(int n, int tick) {
  // clickDelect plays the first pop itself, so a group of 4 sounds twice in all, and one of 7 or
  // more five times: at once, then at about 0.2, 0.3, 0.4 and 0.6 s.
  if (n == 4) return tick == 2;
  if (n == 5) return tick == 2 || tick == 3;
  if (n == 6) return tick == 2 || tick == 3 || tick == 5;
  if (n >= 7) return tick == 2 || tick == 3 || tick == 4 || tick == 6;
  return false;
}

// A button on a dialog that is already closing would act twice.
bool onClosingDialog(gh::Node* node) {
  // Starts at the node itself and climbs to the root, since a button may sit several nodes below
  // its dialog.
  for (gh::Node* at = node; at; at = at->getParent())
    if (auto* dialog = dynamic_cast<ModalLayer*>(at); dialog && dialog->isClosing()) return true;
  return false;
}

gh::Vec2 worldCentre(gh::Node* node) {
  const gh::Size& size = node->getContentSize();
  return node->convertToWorldSpace({size.width / 2, size.height / 2});
}
}  // namespace

StarPlayScreen::StarPlayScreen(gh::StarRule rule) : board_(rule, gh::Random::instance()), view_(this) {}

bool StarPlayScreen::initPlayScreen(const std::string& name, int whichPicture) {
  setName(name);
  gh::StarSave::shared().setWhichPicture(whichPicture);
  // Read before the first effect: effectsOn_ starts out true, so the opening sound would otherwise
  // ignore a switch that is off.
  sound_.read();
  sound_.effect("star/music/ready_go.mp3");
  StarSound::preload(kPopSound);
  addBackground("star/game/star1_bg.jpg");
  listenForTouches();
  listenForBackKey();
  scheduleUpdate();
  HowToPlay::showFirstTime(
      this, "stars",
      {"怎么玩",
       {"点两颗或更多相连的同色星星，把它们消掉", "一次消得越多，得分越高",
        "星星下落、向左靠拢，没有能消的就结束这一关", "道具：先点道具，再点星星；再点一次道具就取消"},
       {}});
  return true;
}

void StarPlayScreen::onEnter() {
  gh::Layer::onEnter();
  AutoPlay::attach(this, this);
  xGetBanner();
}

void StarPlayScreen::onExit() {
  xCloseBanner();
  AutoPlay::detach(this);
  gh::Layer::onExit();
}

// Adds half a cell both ways to get from the cell's corner to its middle.
gh::Vec2 StarPlayScreen::cellCentre(int column, int row) {
  const gh::Vec2 at = gh::StarBoard::positionOfItem(column, row);
  return {at.x + gh::StarBoard::kCellSize / 2, at.y + gh::StarBoard::kCellSize / 2};
}

// PATTERN may use at most two int conversions; snprintf cuts the result to 127 bytes.
std::string StarPlayScreen::format(const char* pattern, int a, int b) {
  char text[128];
  std::snprintf(text, sizeof text, pattern, a, b);
  return text;
}

void StarPlayScreen::addBackground(const std::string& picture) {
  addPicture(picture, {kW / 2, kH / 2}, 0.75f, -1);
}

// The returned pointer does not own the sprite: the child list keeps it alive, so it is good only
// while the sprite stays a child.
gh::Node* StarPlayScreen::addPicture(const std::string& picture, gh::Vec2 at, float scale, int z) {
  gh::Ptr<gh::Sprite> sprite = gh::Sprite::create(picture);
  sprite->setPosition(at);
  sprite->setScale(scale);
  addChild(sprite, z);
  return sprite.get();
}

gh::LabelAtlas* StarPlayScreen::addDigits(const std::string& name, const std::string& sheet, int w, int h,
                                          gh::Vec2 at, float scale, long long value, int tag) {
  // The sheet's first glyph is '0' and the others follow in character order, so VALUE must not be
  // negative.
  gh::Ptr<gh::LabelAtlas> label = gh::LabelAtlas::create(std::to_string(value), sheet, w, h, '0');
  label->setName(name);
  label->setAnchorPoint({0.5f, 0.5f});
  label->setPosition(at);
  label->setScale(scale);
  addChild(label, 2, tag);
  return label.get();
}

void StarPlayScreen::addBackButton() {
  gh::Ptr<gh::ui::Button> back =
      gh::ui::Button::create("star/game/moreclick.png", "star/game/moreclick1.png");
  back->setName("StarBackButton");
  back->setScale(0.75f);
  back->setPosition({0.25f * kW - 80, 0.5f * kH + 220});
  back->addClickEventListener([this](gh::ui::Widget*) { backClick(); });
  addChild(back, 2);
}

void StarPlayScreen::addMessageLine(gh::Vec2 at) {
  gh::Ptr<gh::Label> label = gh::Label::createWithSystemFont("", "", 25);
  label->setName("StarMessage");
  label->setTextColor({231, 132, 4, 255});
  label->setPosition(at);
  addChild(label, 2, kMessageTag);
  messageLabel_ = label.get();
}

void StarPlayScreen::setMessage(const std::string& text) {
  if (messageLabel_) messageLabel_->setString(text);
}

void StarPlayScreen::showScore(int grade) {
  // Nothing in this class sets scoreLabel_, so scores are dropped until the subclass has stored
  // its label there.
  if (scoreLabel_) scoreLabel_->setString(std::to_string(grade));
}

void StarPlayScreen::listenForTouches() {
  gh::Ptr<gh::EventListenerTouchOneByOne> listener = gh::EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [this](gh::Touch* touch, gh::Event*) {
    onTouchBegan(touch->getLocation());
    return true;
  };
  gh::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
}

void StarPlayScreen::onTouchBegan(gh::Vec2 point) {
  if (!acceptsTaps() || heldTap_) return;
  const gh::Star* hit = view_.starUnder(board_, point);
  if (view_.isMoving()) {
    // Keeps the cell, not the star pointer, and looks the star up again when the tap is replayed.
    // A tap that hit no star is kept as -1, -1.
    heldTap_ = HeldTap{point, hit ? hit->column : -1, hit ? hit->row : -1};
    return;
  }
  onBoardTap(point, hit);
}

void StarPlayScreen::update(float) {
  if (!heldTap_ || view_.isMoving()) return;
  // Copied out and reset before the handler runs, so the slot is free again whatever the handler
  // sets in motion.
  const HeldTap held = *heldTap_;
  heldTap_.reset();
  // Asked a second time because the answer may have changed while the stars slid; a tap no longer
  // wanted is dropped.
  if (acceptsTaps()) onBoardTap(held.point, board_.starAt(held.column, held.row));
}

void StarPlayScreen::listenForBackKey() {
  gh::Ptr<gh::EventListenerKeyboard> listener = gh::EventListenerKeyboard::create();
  listener->onKeyReleased = [this](gh::KeyCode key, gh::Event*) {
    // The mode is offered the key through backKeyUsedUp only when a pause could open; if it
    // answers true, none does.
    if (key != gh::KeyCode::Back || inEndSequence() || pauseOpen_) return;
    if (backKeyUsedUp()) return;
    backClick();
  };
  gh::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
}

void StarPlayScreen::backClick() {
  // The on-screen button comes here without passing the key handler, so the same two checks are
  // needed again.
  if (pauseOpen_ || inEndSequence()) return;
  retentionData();
  // Runs however the pause screen closes, which makes this the one place where the flag and the
  // freeze are lifted.
  gh::Ptr<StarPauseGame> pause = StarPauseGame::create([this] {
    pauseOpen_ = false;
    holdGame(false);
  });
  // Leaves before the flag is set: without a pause screen no callback would ever clear it, and the
  // game would stay frozen.
  if (!pause) return;
  pauseOpen_ = true;
  // Freezes while the pause screen is not yet a child; its tag makes holdGame skip it later, when
  // the game is released.
  holdGame(true);
  pause->setTag(kPauseTag);
  pause->showOn(this, kPauseZ);
}

// The game stands still under the pause screen; the pause screen, toasts and the link do not.
void StarPlayScreen::holdGame(bool held) {
  // This node first, then each child's subtree, so that the pause screen can be left out of the
  // walk.
  if (held)
    pause();
  else
    resume();
  for (const gh::Ptr<gh::Node>& child : getChildren()) {
    if (child->getTag() == kPauseTag) continue;
    if (held)
      child->pauseSubtree();
    else
      child->resumeSubtree();
  }
}

void StarPlayScreen::removeBoardGroup(const gh::StarTapReport& report) {
  view_.showRemoval(report.removal);
  // The switch for effects also decides the praise picture: with effects off, a large group
  // vanishes without either.
  if (!sound_.effectsOn()) return;
  clickDelect(report.groupSize);
  addEffect(report.groupSize);
}

void StarPlayScreen::clickDelect(int n) {
  sound_.effect(kPopSound);
  // One pair of counters serves all removals, so a new one within the 0.6 s restarts the count and
  // drops the earlier group's remaining pops.
  popGroup_ = n;
  popTicks_ = 0;
  schedule([this](float) { playEffectMusic(); }, 0.1f, kPopTimer);
}

void StarPlayScreen::playEffectMusic() {
  ++popTicks_;
  if (popsAgainAt(popGroup_, popTicks_)) sound_.effect(kPopSound);
  // Tick 6 is the last at which popsAgainAt can say yes; a longer pattern there needs a higher
  // bound here.
  if (popTicks_ >= 6) unschedule(kPopTimer);
}

void StarPlayScreen::addEffect(int n) {
  // Groups of 5 and 6 get the lesser praise, 7 and up the greater.
  if (n < 5) return;
  const bool unbelievable = n >= 7;
  sound_.effect(unbelievable ? "star/music/unbelievable.mp3" : "star/music/great.mp3");
  gh::Node* praise =
      addPicture(unbelievable ? "star/tips/tips_2.png" : "star/tips/tips_1.png", {kW / 2, kH / 2}, 0.6f, 4);
  praise->setName("StarPraise");
  // Starts transparent for the fade to bring up over half a second; RemoveSelf then takes the
  // picture out, so praise does not pile up.
  praise->setOpacity(0);
  praise->runAction(gh::Sequence::create(gh::FadeIn::create(0.5f), gh::RemoveSelf::create()));
}

// The player presses a dialog's button in two frames (down, then up), and taps the board only when
// it is at rest.
void StarPlayScreen::chooseInputs(std::vector<AutoPlayInput>& inputs) {
  // The release goes out first and alone, at the point of the press, whatever has opened since, so
  // each touch begun here is also ended.
  if (pendingRelease_) {
    inputs.push_back(AutoPlayInput::touch(gh::TouchPhase::Ended, *pendingRelease_));
    pendingRelease_.reset();
    return;
  }
  // Under an open pause the player presses nothing, not even the pause screen's own buttons.
  if (gh::Director::getInstance().isSwitchingScene() || pauseOpen_) return;
  if (pressVisibleButton(inputs)) return;
  if (!acceptsTaps() || heldTap_ || view_.isMoving()) return;
  if (std::optional<gh::Vec2> point = chooseBoardTap()) {
    inputs.push_back(AutoPlayInput::touch(gh::TouchPhase::Began, *point));
    pendingRelease_ = *point;
  }
}

bool StarPlayScreen::pressVisibleButton(std::vector<AutoPlayInput>& inputs) {
  for (const std::string& name : playerButtons()) {
    gh::Node* button = UIUtils::seekNodeByName(this, name);
    // A button that is absent, hidden or on a closing dialog does not block the names after it.
    if (!button || !button->isVisibleWithAncestors() || onClosingDialog(button)) continue;
    const gh::Vec2 at = worldCentre(button);
    inputs.push_back(AutoPlayInput::touch(gh::TouchPhase::Began, at));
    pendingRelease_ = at;
    return true;
  }
  return false;
}

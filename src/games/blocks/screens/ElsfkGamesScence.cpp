/*
 * Runs one falling-blocks game on screen in any of four modes: Classic, Level, Endgame and Stage.
 * setUp loads the mode's layout, fills its widgets, builds the board and binds the controls before
 * starting play; each step relies on the ones before it. Each frame, update advances the board,
 * turns its queued events into sounds and redraws, ticks the clocks and moves the drawn piece. The
 * board reports cleared rows, upcoming pieces and its end through callbacks, which drive score,
 * speed, steps and results. Presses go through acceptsInput first. Mode, levels and win flags live
 * in ElsfkGlobals and revives in ElsfkPlayState, both shared beyond this screen.
 */
#include "games/blocks/screens/ElsfkGamesScence.h"

#include <algorithm>

#include "bridge/JavaBridge.h"
#include "games/blocks/ElsfkDefine.h"
#include "games/blocks/ElsfkKeys.h"
#include "games/blocks/ElsfkSave.h"
#include "games/blocks/screens/ElsfkAutoPlayer.h"
#include "games/blocks/screens/ElsfkBoardView.h"
#include "games/blocks/screens/ElsfkDialog.h"
#include "games/blocks/screens/ElsfkPlayState.h"
#include "kit/DigitCounter.h"
#include "kit/HowToPlay.h"
#include "kit/KeyLegend.h"
#include "kit/UIUtils.h"
#include "platform/Clock.h"
#include "platform/Director.h"
#include "platform/EventCustom.h"
#include "platform/EventDispatcher.h"
#include "platform/EventListenerCustom.h"
#include "platform/EventListenerKeyboard.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SettingsStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LayoutLoader.h"
#include "platform/ui/LoadingBar.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextAtlas.h"
#include "services/StoredNumber.h"
#include "services/Wallet.h"

namespace {
using gh::ElsfkMode;
namespace bk = keys::blocks;

constexpr const char* kLevelLayout = "TheGame/TheGame.ExportJson";
constexpr const char* kClassicLayout = "game/game.ExportJson";
constexpr const char* kTimedLayout = "elsNewGame/canjuNode.csb";
constexpr float kTimedLayoutScale = 0.75f;
constexpr const char* kBackStepEvent = "backStepL";
constexpr int kLegendZ = 10;  // over the well, under every dialog (the lowest, the pause, is 20)

constexpr int kEndgameSeconds = 120;
constexpr int kStageSeconds = 300;
constexpr int kPrepCountdown = 30;
constexpr int kStartCountdown = 3;
constexpr float kStartInterval = 1.0f;
constexpr float kStagePrepInterval = 34.0f;
constexpr int kEndgameSetUpScore = 1500;
constexpr int kStageCount = 5;
constexpr const char* kStagePictures[kStageCount] = {"elsNewGame/wh_1.png", "elsNewGame/wh_2.png",
                                                     "elsNewGame/wh_3.png", "elsNewGame/wh_4.png",
                                                     "elsNewGame/wh_5.png"};
constexpr const char* kStageCurtains[kStageCount] = {"elsNewGame/m_1.png", "elsNewGame/m_2.png",
                                                     "elsNewGame/m_3.png", "elsNewGame/m_4.png",
                                                     "elsNewGame/m_5.png"};

// addSpeed takes the first row whose from the score reaches, so the rows must stay in descending
// order; with a low row on top, every higher score would stop there.
struct SpeedTier {
  int from;
  float interval;
  int level;
};
// 18 000 points and more are speed level 10: one more step above the ninth tier.
constexpr SpeedTier kSpeedTable[] = {{18000, 0.1f, 10}, {13000, 0.15f, 9}, {10000, 0.2f, 8}, {7000, 0.25f, 7},
                                     {4500, 0.3f, 6},   {3000, 0.35f, 5},  {2000, 0.4f, 4},  {1200, 0.5f, 3},
                                     {500, 0.75f, 2},   {1, 1.0f, 1}};

gh::SettingsStore& store() { return gh::SettingsStore::instance(); }
}  // namespace

gh::Ptr<gh::Scene> ElsfkGamesScence::createScene() {
  gh::Ptr<ElsfkGamesScence> layer = create();
  if (!layer) return nullptr;
  gh::Ptr<gh::Scene> scene = gh::Scene::create();
  scene->addChild(layer);
  return scene;
}

gh::Ptr<ElsfkGamesScence> ElsfkGamesScence::create() {
  gh::Ptr<ElsfkGamesScence> layer = gh::make<ElsfkGamesScence>();
  // A layer whose init fails is dropped here, and createScene passes the null on, so a caller has
  // to check for a missing scene.
  return layer->init() ? layer : nullptr;
}

ElsfkGamesScence::ElsfkGamesScence()
    : globals_(gh::ElsfkGlobals::instance()), mode_(globals_.selectGameType) {}

// Defined here, where ElsfkAutoPlayer is a complete type, as the unique_ptr in player_ needs that
// to delete it.
ElsfkGamesScence::~ElsfkGamesScence() = default;

bool ElsfkGamesScence::init() {
  setName(kName);
  player_ = std::make_unique<ElsfkAutoPlayer>(*this);
  if (!setUp()) return false;
  listenForKeys();
  showKeysAndFirstPlay();
  gh::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
      gh::EventListenerCustom::create(kBackStepEvent, [this](gh::EventCustom*) { refreshUndoButton(); }),
      this);
  scheduleUpdate();
  return true;
}

void ElsfkGamesScence::onEnter() {
  gh::Layer::onEnter();
  elsfkSound::playMusic();
  xGetBanner();
  // Attached after the base onEnter and detached before the base onExit, so the auto player is
  // bound only while the layer is on stage.
  AutoPlay::attach(this, player_.get());
}

void ElsfkGamesScence::onExit() {
  AutoPlay::detach(this);
  xCloseBanner();
  gh::Layer::onExit();
}

// --- set-up ---------------------------------------------------------------------------------------

bool ElsfkGamesScence::setUp() {
  // The mode is read again from the globals rather than kept from the constructor, and the
  // counters, clocks and held-button state are put back, so nothing here depends on what an
  // earlier run left in the fields.
  mode_ = globals_.selectGameType;
  score_ = clearedRows_ = 0;
  currentInterval_ = normalInterval_ = kStartInterval;
  level_ = 0;
  stepsUsedOnce_ = false;
  stepOffers_ = 0;
  countdown_ = kPrepCountdown;
  countdownStage_ = false;
  gameEnded_ = false;
  heldDirection_ = 0;
  heldTime_ = 0;
  bonusSteps_ = bonusShown_ = 0;
  savedScore_ = shownPoints_ = 0;
  shownSpeed_ = 1;
  downHeld_ = false;
  clockRunning_ = mandaClockRunning_ = false;
  clockAccumulator_ = mandaAccumulator_ = moveAccumulator_ = 0;
  speedNoticeRunning_ = false;
  rulesOpen_ = false;
  setTimeScale(1.0f);
  // Must come before the mode's own set-up: until layout_ is set, seek returns null and the widget
  // helpers silently do nothing.
  if (!loadLayout()) return false;
  switch (mode_) {
    case ElsfkMode::Level:
      if (!setUpLevelMode()) return false;
      break;
    case ElsfkMode::Endgame:
      setUpEndgame();
      break;
    case ElsfkMode::Stage:
      setUpStage();
      break;
    case ElsfkMode::Classic:
      setUpClassic();
      break;
  }
  setText("backStepNum", std::to_string(Wallet::shared().count(bk::kUndoProps)));
  if (!setUpBoard()) return false;
  bindControls();
  startGame();
  // Starting may already have ended the game. Set-up therefore counts as good with either a
  // falling piece or a finished board, and fails only when there is neither.
  return board_->current() != nullptr || board_->isGameOver();
}

bool ElsfkGamesScence::loadLayout() {
  const bool timed = mode_ == ElsfkMode::Endgame || mode_ == ElsfkMode::Stage;
  const char* file = mode_ == ElsfkMode::Level     ? kLevelLayout
                     : mode_ == ElsfkMode::Classic ? kClassicLayout
                                                   : kTimedLayout;
  gh::Ptr<gh::ui::Widget> layout = gh::ui::LayoutLoader::load(file);
  if (!layout) {
    gh::log("ElsfkGamesScence: cannot load %s", file);
    return false;
  }
  if (timed) layout->setScale(kTimedLayoutScale);
  // A bare pointer kept for lookups; it is the parent link made by addChild that keeps the layout
  // alive once the local Ptr is gone.
  layout_ = layout.get();
  addChild(layout);
  return true;
}

bool ElsfkGamesScence::setUpLevelMode() {
  level_ = readStoredInt(store(), bk::kAtPresentLevel, 1, gh::ElsfkDefine::kLevelCount, 1);
  const auto info = gh::ElsfkDefine::getInstance().levelInfo(level_);
  if (!info) return false;
  // Copied before placeStarMarkers runs, because the markers, the step count and the target shown
  // below are all taken from info_.
  info_ = *info;
  placeStarMarkers();
  setNumber("guangNum", level_);
  const bool rows = levelType(level_);
  showNode("renWuContent", !rows);
  showNode("renWuContent1", rows);
  showNode("huiBlock", !rows);
  setNumber("countDele", info_.target);
  setNumber("NowDele", 0);
  setNumber("totalNum", 0);
  stepsLeft_ = info_.steps;
  setNumber("stepNum", stepsLeft_);
  setProgressBar(0);
  for (const char* lit : {"Lxing", "Lxing1", "Lxing2"}) showNode(lit, false);
  showNode("bonusTime", false);
  return true;
}

// Puts the star markers on the scale setProgressBar fills, where threeStar is the full width. With
// a bar 400 wide, oneStar 300 and threeStar 1200, the first marker sits 100 from the left edge.
// The bounding box is in the space of the bar's parent, so the markers have to share that parent.
// A threeStar of 0 or less returns early and avoids the division.
void ElsfkGamesScence::placeStarMarkers() {
  gh::Node* bar = seek("ProgressBar");
  if (!bar || info_.threeStar <= 0) return;
  const gh::Rect box = bar->getBoundingBox();
  const auto place = [&](const char* name, int score) {
    if (gh::Node* marker = seek(name)) marker->setPositionX(box.x + box.width * score / info_.threeStar);
  };
  place("xing", info_.oneStar);
  place("Lxing", info_.oneStar);
  place("xing1", info_.twoStar);
  place("Lxing1", info_.twoStar);
}

void ElsfkGamesScence::setUpEndgame() {
  showNode("pattern", false);
  showNode("manda_rule", false);
  for (const char* name : {"xian", "mubu", "daojishi", "kaishi", "Panel_1", "Panel_3", "Panel_2", "extra"})
    showNode(name, false);
  // The defaults of a new run are set first, so when readSavedRun refuses the stored one, level 1
  // and score 0 simply remain.
  globals_.canju_level = 1;
  savedScore_ = 0;
  if (store().getBool(bk::kCanjuCundan, false)) readSavedRun();
  timeLeft_ = kEndgameSeconds;
  showNode("levelSp", true);
  setNumber("level_num", globals_.canju_level);
  setNumber("time", timeLeft_);
  setNumber("aim", gh::ElsfkDefine::CanJuNeddScoreByLevel(globals_.canju_level));
  // The saved score is the base of this run's total: with 800 saved, the display opens at 800, and
  // 200 points earned now make it 1000 in addNum.
  shownPoints_ = savedScore_;
  setNumber("NowP", shownPoints_);
  if (gh::Node* badge = seek("com_aim1")) aimBadgeStart_ = badge->getPosition();
  showNode("com_aim1", false);
  UIUtils::initButtonClick(layout_, "canju_rule", [this](gh::Ref*) {
    if (acceptsInput()) ruleClickBack();
  });
  bindRulesPanel("Panel_2", "canju");
  clockRunning_ = true;
}

// A saved run outside the endgame's levels, or with a negative score, is refused whole.
void ElsfkGamesScence::readSavedRun() {
  const int level = store().getInt(bk::kCanjuLevel, 0);
  const int score = store().getInt(bk::kCanjuScore, 0);
  // A missing level reads as 0 and is refused by the same test. Neither global nor savedScore_ is
  // written until both values have passed.
  if (level < 1 || level > gh::ElsfkDefine::kEndgameCount || score < 0) {
    gh::log("ElsfkGamesScence: saved endgame run refused (level %d, score %d); a new run starts", level,
            score);
    gh::ElsfkSave::shared().dropEndgame();
    return;
  }
  globals_.canju_level = level;
  savedScore_ = score;
}

void ElsfkGamesScence::setUpStage() {
  for (const char* name : {"levelSp", "level_num", "com_aim", "com_aim1", "canju_rule", "extra", "extra_num",
                           "Panel_2", "Panel_3", "xian", "mubu", "kaishi"})
    showNode(name, false);
  timeLeft_ = kStageSeconds;
  const int stage = ElsfkPlayState::instance().manda_whGame;
  gh::Random& random = gh::Random::instance();
  // This is the same shared generator that setUpBoard hands to the board, so the seed affects more
  // than the level drawn on the next line.
  random.seed(static_cast<long>(gh::Clock::instance().nowSeconds()));
  // Each stage has its own base three above the last: stage 1 starts from 1, stage 2 from 4 and
  // stage 5 from 13, and the random draw is added to that.
  globals_.manda_level = 3 * stage - 2 + random.uniformInt(0, 2);
  // Keeps the picture index inside the arrays: a stage of 0 takes the first picture and a stage of
  // 7 the last.
  const size_t index = static_cast<size_t>(std::clamp(stage, 1, kStageCount) - 1);
  setPicture("pattern", kStagePictures[index]);
  setPicture("mubu", kStageCurtains[index]);
  setNumber("time", timeLeft_);
  setNumber("aim", getLoading(stage));
  setNumber("NowP", 0);
  showNode("daojishi", true);
  showNode("Panel_1", true);
  setNumber("count_num", countdown_);
  UIUtils::initButtonClick(layout_, "manda_rule", [this](gh::Ref*) {
    if (acceptsInput()) ruleClickBack();
  });
  bindRulesPanel("Panel_3", "manda");
  // Only the countdown runs at first. The 300 seconds of play stay untouched until updataMandaTime
  // switches clockRunning_ on.
  mandaClockRunning_ = true;
  // Just noted here, since the board does not exist yet at this point of setUp; startGame opens
  // the rules once the first piece has been drawn.
  if (gh::ElsfkSave::shared().takeFirstTimedGame()) openRulesOnStart_ = true;
}

int ElsfkGamesScence::bestClassicScore() {
  return readStoredInt(store(), bk::kHistoryMaxPoint, 0, Wallet::kMost, 1);
}

void ElsfkGamesScence::setUpClassic() {
  setText("gaofen", std::to_string(bestClassicScore()));
  setNumber("NowP", 0);
  setNumber("speed", 1);
  setNumber("deleteNum", 0);
  showNode("speedSprite", false);
}

bool ElsfkGamesScence::setUpBoard() {
  board_ = gh::ElsfkBackgroundBoard::create(kCellSize, globals_, store(), gh::Random::instance(),
                                            gh::Clock::instance());
  // The callbacks are set before startGame calls start, so the rules above the board are in place
  // from the first piece on.
  board_->clearCallback = [this](int count) { onAddScore(count); };
  board_->nextCallback = [this](const std::array<int, 3>& types) { onNextBlock(types); };
  board_->overCallback = [this] { onGameOver(); };
  gh::Node* frame = seek("bj1");
  // The well cannot be shown without this frame, so its absence fails the whole set-up. A missing
  // nextBox below only leaves previewView_ unset, which showNextPiece checks for.
  if (!frame) {
    gh::log("ElsfkGamesScence: the layout has no bj1");
    return false;
  }
  gh::Ptr<ElsfkBoardView> view = ElsfkBoardView::create(*board_);
  const gh::Size size = view->getContentSize();
  // Width and height are scaled separately, so the view fills the frame whatever its own size in
  // cells.
  view->setScale(kFrameWidth / size.width, kFrameHeight / size.height);
  boardView_ = view.get();
  frame->addChild(view);
  if (gh::Node* box = seek("nextBox")) {
    gh::Ptr<ElsfkPreviewView> preview = ElsfkPreviewView::create(kCellSize);
    preview->setPosition(box->getContentSize().width / 2, box->getContentSize().height / 2);
    previewView_ = preview.get();
    box->addChild(preview);
  }
  // 1500 points fall in the 1200 tier, which makes normalInterval_ 0.5 seconds, the pace
  // releaseDown returns to after a fast drop. startGame sets the opening interval on its own.
  if (mode_ == ElsfkMode::Endgame) addSpeed(kEndgameSetUpScore);
  return true;
}

void ElsfkGamesScence::bindControls() {
  UIUtils::initButtonClick(layout_, "rotate", [this](gh::Ref*) {
    if (acceptsInput()) rotation();
  });
  UIUtils::initButtonTouch(layout_, "down", [this](gh::Ref*, gh::ui::Widget::TouchEventType type) {
    using Type = gh::ui::Widget::TouchEventType;
    if (type == Type::Began || type == Type::Moved) {
      if (acceptsInput()) pressDown();
    } else {
      // Releases skip acceptsInput on purpose of state: if a dialog opens or the game ends while
      // the button is down, the fast drop still has to be taken back.
      releaseDown();
    }
  });
  const auto bindMove = [this](const char* name, int direction) {
    UIUtils::initButtonTouch(layout_, name, [this, direction](gh::Ref*, gh::ui::Widget::TouchEventType type) {
      using Type = gh::ui::Widget::TouchEventType;
      // Only the start of the touch moves the piece; finger movement is ignored, because the
      // repeats come from blockMoveLeftRight on its own timer.
      if (type == Type::Began) {
        if (acceptsInput()) pressMove(direction);
      } else if (type != Type::Moved) {
        releaseMove();
      }
    });
  };
  bindMove("left", kLeft);
  bindMove("right", kRight);
  UIUtils::initButtonClick(layout_, "stop", [this](gh::Ref*) {
    if (acceptsInput()) back();
  });
  undoButton_ = UIUtils::initButtonClick(layout_, "back", [this](gh::Ref*) {
    if (acceptsInput()) backStepF();
  });
  setUndoEnabled(false);
}

void ElsfkGamesScence::listenForKeys() {
  gh::Ptr<gh::EventListenerKeyboard> listener = gh::EventListenerKeyboard::create();
  listener->onKeyPressed = [this](gh::KeyCode key, gh::Event*) { onKey(key, true); };
  listener->onKeyReleased = [this](gh::KeyCode key, gh::Event*) { onKey(key, false); };
  gh::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
}

// The keys beside the well, under the panels, unless the rules that list them are open; the first
// classic game explains itself, with the well waiting meanwhile.
void ElsfkGamesScence::showKeysAndFirstPlay() {
  if (!rulesOpen_) KeyLegend::show(this, kKeyLines, {430, 248}, {170, 186}, kLegendZ);
  if (mode_ != ElsfkMode::Classic) return;
  HowToPlay* page = HowToPlay::showFirstTime(
      this, "blocks",
      {"怎么玩",
       {"方块从上面落下，左右移动、旋转，把它放好", "填满一整行，这一行就消掉并得分", "方块堆到顶就结束了"},
       kKeys},
      [this] { resumeAll(); });
  // A null page means there is nothing to show, so the game carries on unpaused.
  if (!page) return;
  pauseAll();
  // Has to follow pauseAll: the page must go on answering the player while the game waits, and it
  // is the page's closing callback that calls resumeAll.
  page->resumeSubtree();
}

void ElsfkGamesScence::startGame() {
  // A stage counts down 30 and then 3 seconds before play. An interval of 34 outlasts those 33, so
  // the first piece hangs in place until updataMandaTime shortens it; lengthening either countdown
  // means raising this too.
  currentInterval_ = mode_ == ElsfkMode::Stage ? kStagePrepInterval : kStartInterval;
  board_->start();
  board_->dropInterval = currentInterval_;
  // Drains what start queued and draws the rows and the piece now, so the first frame does not
  // show an empty well.
  applyBoardEvents();
  boardView_->syncPiece();
  if (openRulesOnStart_) {
    openRulesOnStart_ = false;
    ruleClickBack();
  }
}

// --- widgets -------------------------------------------------------------------------------------

gh::Node* ElsfkGamesScence::seek(const std::string& name) const {
  // Null for a name the loaded layout lacks. The helpers below accept that, which lets the same
  // code serve three layouts with different widgets.
  return layout_ ? UIUtils::seekNodeByName(layout_, name) : nullptr;
}

void ElsfkGamesScence::setText(const std::string& name, const std::string& text) {
  if (layout_) UIUtils::setText(layout_, name, text);
}

void ElsfkGamesScence::setNumber(const std::string& name, long long value) {
  if (gh::Node* node = seek(name)) DigitCounter::set(node, value);
}

void ElsfkGamesScence::showNode(const std::string& name, bool visible) {
  if (gh::Node* node = seek(name)) node->setVisible(visible);
}

void ElsfkGamesScence::setPicture(const std::string& name, const std::string& picture) {
  if (auto* image = dynamic_cast<gh::ui::ImageView*>(seek(name))) image->loadTexture(picture);
}

bool ElsfkGamesScence::hasDialog() const {
  for (const gh::Ptr<gh::Node>& child : getChildren())
    if (dynamic_cast<ElsfkDialog*>(child.get())) return true;
  return false;
}

// The common gate for presses from buttons and keys. It also proves that board_ and a falling
// piece exist, so the control methods behind it use board_ without checking; a new control has to
// ask here first.
bool ElsfkGamesScence::acceptsInput() const {
  return !gameEnded_ && !leaving_ && !isSubtreePaused() && !rulesOpen_ && !hasDialog() && board_ &&
         board_->current();
}

// --- controls ------------------------------------------------------------------------------------

void ElsfkGamesScence::rotation() {
  board_->roration();
  elsfkSound::playEffect("music/move.mp3");
}

void ElsfkGamesScence::hardDrop() {
  // A refused drop changes nothing. Otherwise the events are applied at once, so sounds and rows
  // follow the key press instead of waiting for the next update.
  if (!board_->hardDrop()) return;
  applyBoardEvents();
  boardView_->syncPiece();
}

// Changes currentInterval_ and the board's interval but leaves normalInterval_ alone, as that is
// where releaseDown finds the pace to restore. The drop is stopped and restarted around the change
// so that the new interval takes effect now.
void ElsfkGamesScence::pressDown() {
  board_->stopDrop();
  currentInterval_ = kFastDrop;
  board_->dropInterval = kFastDrop;
  board_->restartDrop();
  globals_.isLongTounch = 1;
  downHeld_ = true;
}

void ElsfkGamesScence::releaseDown() {
  // Makes a release without a matching press harmless, for example a key let go after its press
  // was turned down by acceptsInput.
  if (!downHeld_) return;
  downHeld_ = false;
  board_->stopDrop();
  globals_.isLongTounch = 0;
  currentInterval_ = normalInterval_;
  board_->dropInterval = normalInterval_;
  // After the end the interval is still restored, but the drop stays stopped so that no piece
  // falls behind the result.
  if (!gameEnded_) board_->restartDrop();
}

// The first step is taken immediately; further ones come from blockMoveLeftRight for as long as
// heldDirection_ is not 0. The flag is raised before moveHeld, which plays its sound only when it
// is set.
void ElsfkGamesScence::pressMove(int direction) {
  globals_.isLongTounch = 1;
  heldDirection_ = direction;
  moveHeld(direction);
}

void ElsfkGamesScence::releaseMove() {
  globals_.isLongTounch = 0;
  heldDirection_ = 0;
  heldTime_ = 0;
  setTimeScale(1.0f);
}

void ElsfkGamesScence::moveHeld(int direction) {
  const bool moved = direction == kLeft ? board_->left() : board_->right();
  if (moved && globals_.isLongTounch) elsfkSound::playEffect("music/move.mp3");
}

void ElsfkGamesScence::blockMoveLeftRight(float elapsed) {
  if (heldDirection_ != 0 && heldTime_ > kHoldBeforeRepeat && acceptsInput()) moveHeld(heldDirection_);
  heldTime_ += elapsed;
  // tickTimers always passes kMoveRepeat, so this is one fixed speed-up and does not grow while
  // the button is held; a repeat of 0.05 seconds would give 1.4. releaseMove brings it back to 1.
  if (heldDirection_ != 0) setTimeScale(1 + 8 * elapsed);
}

void ElsfkGamesScence::onKey(gh::KeyCode key, bool pressed) {
  switch (key) {
    case gh::KeyCode::Left:
    case gh::KeyCode::Right: {
      const int direction = key == gh::KeyCode::Left ? kLeft : kRight;
      if (!pressed) {
        // Only the direction in force is ended by its own key. Hold Left, then press Right: Right
        // takes over, and letting go of Left afterwards does nothing.
        if (heldDirection_ == direction) releaseMove();
      } else if (heldDirection_ != direction && acceptsInput()) {
        pressMove(direction);
      }
      break;
    }
    case gh::KeyCode::Down:
      if (!pressed) {
        // The press branch checks downHeld_, so key-repeat events do not restart the drop over and
        // over.
        releaseDown();
      } else if (!downHeld_ && acceptsInput()) {
        pressDown();
      }
      break;
    case gh::KeyCode::Up:
    case gh::KeyCode::X:
      if (pressed && acceptsInput()) rotation();
      break;
    case gh::KeyCode::Space:
      if (pressed && acceptsInput()) hardDrop();
      break;
    case gh::KeyCode::P:
      if (!pressed) break;
      // Looked up before acceptsInput, which is false whenever a dialog is open and would
      // otherwise keep P from closing the pause.
      if (auto* pause = dynamic_cast<ElsfkDialog*>(getChildByName(kPauseName))) {
        pause->pressBack();  // P closes the pause it opened
      } else if (acceptsInput()) {
        back();
      }
      break;
    case gh::KeyCode::Back:
      if (pressed) break;
      // Back acts on release. Open rules are tried first because acceptsInput refuses input while
      // they are showing.
      if (rulesOpen_) {
        closeRules();
      } else if (acceptsInput()) {
        back();
      }
      break;
    default:
      break;
  }
}

// --- frames --------------------------------------------------------------------------------------

// DT is the screen's own time: the held-button scale applies to it and to the screen's actions.
void ElsfkGamesScence::update(float dt) {
  // Once the screen is being left, the board, the clocks and the drawn piece all stand still.
  if (leaving_ || !board_) return;
  board_->advance(dt);
  applyBoardEvents();
  if (speedNoticeRunning_) board_->pasueDrop();  // a notice that began while no piece existed
  tickTimers(dt);
  // Comes last so that it draws the piece where this frame's fall and any held sideways move from
  // tickTimers have left it.
  if (boardView_) boardView_->syncPiece();
}

void ElsfkGamesScence::applyBoardEvents() {
  bool rowsChanged = false;
  bool animate = false;
  // Sounds and custom events go out in the order the board queued them, while row changes are only
  // noted. A landing, a clear and a new piece in one batch thus lead to a single syncRows,
  // animated if any rows were cleared. GameOver needs nothing here, as overCallback reports the
  // end.
  for (const gh::ElsfkEvent& event : board_->takeEvents()) {
    switch (event.kind) {
      case gh::ElsfkEvent::Kind::Sound:
        elsfkSound::playEffect(event.name);
        break;
      case gh::ElsfkEvent::Kind::Custom:
        gh::Director::getInstance().getEventDispatcher().dispatchCustomEvent(event.name);
        break;
      case gh::ElsfkEvent::Kind::RowsCleared:
        animate = true;
        rowsChanged = true;
        break;
      case gh::ElsfkEvent::Kind::Landed:
      case gh::ElsfkEvent::Kind::Undone:
      case gh::ElsfkEvent::Kind::Spawned:
        rowsChanged = true;
        break;
      case gh::ElsfkEvent::Kind::GameOver:
        break;
    }
  }
  if (rowsChanged && boardView_) boardView_->syncRows(animate);
}

void ElsfkGamesScence::tickTimers(float dt) {
  // Time is gathered and spent in whole steps, with the rest kept for the next frame: 2.5 seconds
  // on a fresh one-second clock give two ticks and leave 0.5. The clock loops test their flag
  // again before each tick because a tick can switch its own clock off.
  for (moveAccumulator_ += dt; moveAccumulator_ >= kMoveRepeat; moveAccumulator_ -= kMoveRepeat)
    blockMoveLeftRight(kMoveRepeat);
  if (mandaClockRunning_) {
    for (mandaAccumulator_ += dt; mandaClockRunning_ && mandaAccumulator_ >= 1.0f; mandaAccumulator_ -= 1.0f)
      updataMandaTime();
  }
  if (clockRunning_) {
    for (clockAccumulator_ += dt; clockRunning_ && clockAccumulator_ >= 1.0f; clockAccumulator_ -= 1.0f)
      updataTime();
  }
}

void ElsfkGamesScence::updataTime() {
  timeLeft_ = std::max(0, timeLeft_ - 1);
  setNumber("time", timeLeft_);
  if (timeLeft_ > 0) return;
  // Switched off before the outcome is decided, which also stops the loop in tickTimers from
  // ticking again on a long frame.
  clockRunning_ = false;
  clockAccumulator_ = 0;
  board_->pasueDrop();  // the game stops when the time is up
  if (mode_ == ElsfkMode::Endgame) {
    endgameTimeOut();
  } else {
    stageTimeOut();
  }
}

// Serves two countdowns in turn, told apart by countdownStage_. The first 30 ticks end by showing
// the curtain and loading 3 into the counter; three ticks later the panel goes, the drop interval
// falls from 34 seconds to 1 and the game clock starts.
void ElsfkGamesScence::updataMandaTime() {
  countdown_ -= 1;
  setNumber(countdownStage_ ? "count_num_1" : "count_num", std::max(0, countdown_));
  if (countdown_ > 0) return;
  if (!countdownStage_) {
    showNode("daojishi", false);
    for (const char* name : {"xian", "mubu", "kaishi"}) showNode(name, true);
    countdown_ = kStartCountdown;
    countdownStage_ = true;
    setNumber("count_num_1", countdown_);
    return;
  }
  mandaClockRunning_ = false;
  showNode("Panel_1", false);
  showNode("kaishi", false);
  currentInterval_ = kStartInterval;
  board_->dropInterval = kStartInterval;
  clockRunning_ = true;
  clockAccumulator_ = 0;
}

// --- scoring and rules ---------------------------------------------------------------------------

void ElsfkGamesScence::onAddScore(int count) {
  if (count <= 0) return;
  clearedRows_ += count;
  // Must precede the switch: it brings shownPoints_ up to date, and the Endgame and Stage cases
  // compare that with their aim.
  addNum(count);
  switch (mode_) {
    case ElsfkMode::Level: {
      // Row levels count every cleared row, the others count NowSpecicalBlocks from the globals.
      // isWin is set before onGameOver, as levelGameOver reads it to choose between winning and
      // losing.
      const int done = levelType(level_) ? clearedRows_ : globals_.NowSpecicalBlocks;
      setNumber("NowDele", done);
      if (done >= info_.target && !gameEnded_) {
        globals_.isWin = 1;
        onGameOver();
      }
      break;
    }
    case ElsfkMode::Classic:
      setNumber("deleteNum", clearedRows_);
      break;
    case ElsfkMode::Endgame:
      // Reaching the aim only plays the badge here. Play goes on until the clock runs out, and
      // decideEndgame then judges the total.
      if (shownPoints_ >= gh::ElsfkDefine::CanJuNeddScoreByLevel(globals_.canju_level)) playAimBadge();
      break;
    case ElsfkMode::Stage:
      // A stage, unlike an endgame, ends the moment its aim is met, without waiting for the clock.
      if (shownPoints_ >= getLoading(ElsfkPlayState::instance().manda_whGame) && !gameEnded_) gameOverNode(3);
      break;
  }
}

void ElsfkGamesScence::addNum(int count) {
  score_ += gh::ElsfkDefine::pointsForRows(count);
  switch (mode_) {
    case ElsfkMode::Level:
      setNumber("totalNum", score_);
      setProgressBar(score_);
      setStartVi(score_);
      break;
    case ElsfkMode::Classic: {
      shownPoints_ = score_;
      setNumber("NowP", score_);
      // The notice appears only when the tier rises. shownSpeed_ remembers the last level, so
      // further clears within one tier stay quiet.
      const int level = addSpeed(score_);
      if (level > shownSpeed_) SpeedNoice();
      shownSpeed_ = level;
      setNumber("speed", level);
      break;
    }
    case ElsfkMode::Endgame:
      shownPoints_ = savedScore_ + score_;
      setNumber("NowP", shownPoints_);
      break;
    case ElsfkMode::Stage:
      shownPoints_ = score_;
      setNumber("NowP", score_);
      break;
  }
}

// Returns the speed level and sets the interval of the tier reached: 1199 points give 0.75 seconds
// and level 2, 1200 give 0.5 and level 3. A score of 0 or less returns level 1 and leaves the
// intervals as they are.
int ElsfkGamesScence::addSpeed(int score) {
  if (score <= 0) return 1;
  for (const SpeedTier& tier : kSpeedTable) {
    if (score < tier.from) continue;
    currentInterval_ = normalInterval_ = tier.interval;
    if (board_) board_->dropInterval = tier.interval;
    return tier.level;
  }
  return 1;
}

bool ElsfkGamesScence::levelType(int level) { return gh::ElsfkDefine::getInstance().isRowsKind(level); }

// Charges one step per piece announced, except for the first. With 20 steps, the first call leaves
// 20, the 21st leaves 0 and still returns true, and the 22nd reaches -1 and returns false. The
// display is held at 0.
bool ElsfkGamesScence::setStepNum() {
  if (!stepsUsedOnce_) {
    stepsUsedOnce_ = true;
  } else {
    --stepsLeft_;
  }
  setNumber("stepNum", std::max(0, stepsLeft_));
  return stepsLeft_ >= 0;
}

// The points a stage asks for, used both for the aim shown and for the win test. A stage outside 1
// to 5 gives 0, which the first cleared row already meets.
int ElsfkGamesScence::getLoading(int stage) {
  switch (stage) {
    case 1:
      return 200;
    case 2:
      return 150;
    case 3:
      return 120;
    case 4:
    case 5:
      return 100;
    default:
      return 0;
  }
}

// The preview: a piece made for the next type draws a colour onto the colour queue. The next spawn
// drops the queue's head and its piece falls in the entry after it, so that entry is the colour
// shown, however long the queue (it outlives a game) and after an undo too.
void ElsfkGamesScence::showNextPiece(const std::array<int, 3>& types) {
  gh::ElsfkTetromino::create(types[0], kCellSize, board_->rowMasks, false, globals_, gh::Random::instance());
  const std::deque<int>& colours = globals_.g_array;
  if (previewView_ && colours.size() > 1) previewView_->show(gh::ElsfkTetromino(types[0], colours[1]));
}

void ElsfkGamesScence::onNextBlock(const std::array<int, 3>& types) {
  ++spawns_;
  showNextPiece(types);
  // Steps matter in level mode only, and no more are charged once the level is won or over.
  if (mode_ != ElsfkMode::Level || globals_.isWin || gameEnded_) return;
  if (setStepNum()) return;
  // The first two times the steps run out, the player gets an offer; the third time, stepOffers_
  // is 2 and the level is lost.
  if (stepOffers_ > 1) {
    globals_.isWin = 0;
    onGameOver();
    return;
  }
  ++stepOffers_;
  openStepOffer();
}

void ElsfkGamesScence::onGameOver() {
  // The end can be reported by the board, by a rule or by a clock. The first report wins, so a
  // game shows one result.
  if (gameEnded_) return;
  xGetInsert(1);
  gameEnded_ = true;
  switch (mode_) {
    case ElsfkMode::Classic:
      classicResult();
      break;
    case ElsfkMode::Level:
      levelGameOver();
      break;
    case ElsfkMode::Endgame:
      gameOverNode(2);
      break;
    case ElsfkMode::Stage:
      gameOverNode(4);
      break;
  }
}

void ElsfkGamesScence::levelGameOver() {
  board_->pasueDrop();
  if (!globals_.isWin) {
    gameOverFail();
    return;
  }
  // A win with no steps left is judged at once. Steps left over are kept in bonusSteps_, and the
  // bonus follows in two parts, bonusTime after 0.8 seconds and playSchedule after 2.0.
  if (stepsLeft_ < 1) {
    isVictory();
    return;
  }
  bonusSteps_ = stepsLeft_;
  scheduleOnce([this](float) { bonusTime(); }, 0.8f, "bonusTime");
  scheduleOnce([this](float) { playSchedule(); }, 0.8f + 1.2f, "playSchedule");
}

// Meeting the target is not enough: a score below oneStar turns the win into a loss, and isWin is
// cleared before the failure result is opened.
void ElsfkGamesScence::isVictory() {
  if (score_ < info_.oneStar) {
    globals_.isWin = 0;
    gameOverFail();
    return;
  }
  globals_.isWin = 1;
  gameOverSucc();
}

// Tests the highest threshold first, so it relies on oneStar, twoStar and threeStar being in
// rising order.
int ElsfkGamesScence::starsFor(int score) const {
  if (score >= info_.threeStar) return 3;
  if (score >= info_.twoStar) return 2;
  return score >= info_.oneStar ? 1 : 0;
}

// Only lights stars and never puts one out; setUpLevelMode hides them at the start of a level.
void ElsfkGamesScence::setStartVi(int score) {
  const int stars = starsFor(score);
  const char* lit[] = {"Lxing", "Lxing1", "Lxing2"};
  for (int i = 0; i < stars; ++i) showNode(lit[i], true);
}

void ElsfkGamesScence::setProgressBar(int value) {
  auto* bar = dynamic_cast<gh::ui::LoadingBar*>(seek("ProgressBar"));
  if (bar && info_.threeStar > 0) bar->setPercent(100.0f * value / info_.threeStar);
}

// The smaller parsentMaxRow is, the larger the bonus: 0 gives 180 and 3 gives 30, while 4 or more
// gives nothing and lets endgameTimeOut decide right away.
int ElsfkGamesScence::timeOutBonus() const {
  switch (globals_.parsentMaxRow) {
    case 0:
      return 180;
    case 1:
      return 100;
    case 2:
      return 50;
    case 3:
      return 30;
    default:
      return 0;
  }
}

void ElsfkGamesScence::endgameTimeOut() {
  const int bonus = timeOutBonus();
  if (bonus <= 0) {
    decideEndgame();
    return;
  }
  elsfkSound::playEffect("music/bonus_time.mp3");
  extraTime(bonus);
}

// An aim that was met ends the game as passed. Otherwise a revive is spent and offered; with none
// left, the count is refilled before the game ends, because ElsfkPlayState is shared and would
// carry the empty count into the next game.
void ElsfkGamesScence::decideEndgame() {
  ElsfkPlayState& state = ElsfkPlayState::instance();
  if (shownPoints_ >= gh::ElsfkDefine::CanJuNeddScoreByLevel(globals_.canju_level)) {
    gameOverNode(1);
  } else if (state.reviveNum < 1) {
    state.reviveNum = ElsfkPlayState::kRevives;
    onGameOver();
  } else {
    state.reviveNum -= 1;
    reviveLayer();
  }
}

void ElsfkGamesScence::stageTimeOut() {
  ElsfkPlayState& state = ElsfkPlayState::instance();
  // No score test is needed here, since onAddScore ends a stage as soon as its aim is reached.
  if (state.reviveNum <= 0) {
    state.reviveNum = ElsfkPlayState::kRevives;
    onGameOver();
    return;
  }
  state.reviveNum -= 1;
  reviveLayer();
}

void ElsfkGamesScence::setCunDanData() {
  // Stores the full total, earlier saved points included, so readSavedRun can take it directly as
  // the new base.
  gh::ElsfkSave::shared().saveEndgame(globals_.canju_level, shownPoints_);
}

void ElsfkGamesScence::reset() {
  gh::ElsfkGlobals& globals = gh::ElsfkGlobals::instance();
  // Only these per-game flags and the special block count are cleared; the selected mode, the
  // levels and the colour queue are left alone.
  globals.isFH = 0;
  globals.isWin = 0;
  globals.isClear = 0;
  globals.isLongTounch = 0;
  globals.NowSpecicalBlocks = 0;
}

// --- undo ----------------------------------------------------------------------------------------

void ElsfkGamesScence::backStepF() {
  Wallet wallet = Wallet::shared();
  // The undo happens only after the prop has been paid for. If the payment fails, the piece is
  // held still while the offer to get more is open.
  if (wallet.spend(bk::kUndoProps, 1)) {
    undoLanding();
    setText("backStepNum", std::to_string(wallet.count(bk::kUndoProps)));
    return;
  }
  board_->pasueDrop();
  openUndoOffer();
}

void ElsfkGamesScence::undoLanding() {
  board_->deleBlack();
  // Both flags are raised before the event goes out, because refreshUndoButton answers it by
  // reading isClear and greys the button. Undo then stays unavailable until isClear is 0 again and
  // the event is repeated.
  globals_.isFH = 1;
  globals_.isClear = 1;
  applyBoardEvents();
  gh::Director::getInstance().getEventDispatcher().dispatchCustomEvent(kBackStepEvent);
}

void ElsfkGamesScence::refreshUndoButton() { setUndoEnabled(!globals_.isClear); }

void ElsfkGamesScence::setUndoEnabled(bool enabled) {
  if (!undoButton_) return;
  undoButton_->setEnabled(enabled);
  undoButton_->setOpacity(enabled ? 255 : 110);
}

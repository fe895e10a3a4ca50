#include "games/tiles/screens/TileGameLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "bridge/JavaBridge.h"
#include "games/tiles/TileKeys.h"
#include "games/tiles/TileSave.h"
#include "games/tiles/screens/ExitgameLayer.h"
#include "games/tiles/screens/FuHuoLayer.h"
#include "games/tiles/screens/GameLayer.h"
#include "games/tiles/screens/GameLayer_New.h"
#include "games/tiles/screens/GameOverLayer.h"
#include "kit/DorvakAudio.h"
#include "kit/HowToPlay.h"
#include "kit/KeyLegend.h"
#include "platform/Animate.h"
#include "platform/CompositeActions.h"
#include "platform/Director.h"
#include "platform/EventListenerKeyboard.h"
#include "platform/EventListenerTouchOneByOne.h"
#include "platform/InstantActions.h"
#include "platform/IntervalActions.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SettingsStore.h"
#include "services/AppGlobals.h"
#include "services/SharedKeys.h"
#include "services/StoredNumber.h"
#include "services/Wallet.h"

using gh::TileBoard;

namespace {
constexpr float kW = TileBoard::kWidth;
constexpr float kH = TileBoard::kHeight;
constexpr float kR = TileBoard::kRow;
constexpr float kC = TileBoard::kColumn;
constexpr double kTick = TileBoard::kTickSeconds;
constexpr double kInvincibleStep = 1.0 / 60;
// Frame times are sums of floats: a step due within this margin runs on this frame.
constexpr double kDueMargin = 1e-6;
constexpr int kCircleSkin = 4;
constexpr int kVibrateMs = 500;
constexpr const char* kDigits = "picture/GameScene/number_altas_r_score.png";
constexpr int kDigitWidth = 18;
constexpr int kDigitHeight = 40;
constexpr char kFirstDigit = '+';
constexpr const char* kCountdownKey = "contiunGame";
constexpr const char* kShieldFrame = "picture/GameScene/hudun/%d.png";
constexpr int kShieldFrames = 10;
constexpr float kFrameSeconds = 0.05f;
constexpr gh::Color3B kShieldCountColor{220, 40, 40};
constexpr gh::Color3B kGoColor{230, 70, 60};
constexpr gh::Color4B kLaneLine{0, 0, 0, 40};
// The see-through band at the top of the screen, under the progress bar, the stars and the score.
constexpr int kHudBandZ = 49;
constexpr int kHudZ = 60;
// Large enough to read at a glance: the shield count in its bubble, the best score on the start tile.
constexpr float kShieldCountScale = 1.0f;
constexpr float kBestScoreScale = 0.8f;
constexpr int kScoreZ = 100;
constexpr int kStarZ = 51;
constexpr int kStarBackZ = 50;
constexpr int kCountdownZ = 120;
// The bot taps a black tile once its bottom is down to one row above the screen's bottom: the
// moment its row's beat sounds in the song's music.
constexpr float kTapLine = kR;
constexpr int kTapTouch = 0;
constexpr const char* kKeys = "键盘：D F J K 点四列的黑块，空格 开始";
constexpr float kLegendY = 198;                        // in the start row's band, over the song's title
constexpr int kLegendZ = TileGameLayer::kDialogZ - 1;  // over the board, under every dialog
// What marks a tile on the board, over the tiles: the red flash of the tile that ended play (in,
// held, out: about half a second) and the shield over a forgiven one.
constexpr int kMarkZ = 5;
constexpr gh::Color4B kFailFlash{230, 30, 30, 0};
constexpr uint8_t kFailFlashOpacity = 200;
constexpr float kFlashIn = 0.08f, kFlashHold = 0.27f, kFlashOut = 0.15f;
constexpr float kShieldMarkSeconds = 0.6f;
constexpr float kShieldMarkHalf = 40.0f;  // half the shield picture at full size
constexpr int kHoldTouch = 1;

// Lanes count from 0 at the left. -1 marks a key that plays no lane, and callers test for it
// before they use the result as an index.
int columnOfKey(gh::KeyCode key) {
  switch (key) {
    case gh::KeyCode::D:
      return 0;
    case gh::KeyCode::F:
      return 1;
    case gh::KeyCode::J:
      return 2;
    case gh::KeyCode::K:
      return 3;
    default:
      return -1;
  }
}

std::string songMusic(int song) {
  char path[32];
  std::snprintf(path, sizeof path, "audio/song%d.mp3", song);
  return path;
}

std::string numbered(const char* format, int n) { return gh::TileSave::numbered(format, n); }
}  // namespace

gh::Ptr<gh::Scene> TileGameLayer::createSceneForSkin(int song) {
  if (gh::SettingsStore::instance().getInt(keys::kUseSkin, 1) == kCircleSkin)
    return GameLayer::createScene(song);
  return GameLayer_New::createScene(song);
}

// Looks the layer up by the name that belongs to the stored skin, so the setting must not change
// between createSceneForSkin and this call. Null when no scene is running or the running one has
// no such layer.
TileGameLayer* TileGameLayer::runningForSkin() {
  gh::Scene* scene = gh::Director::getInstance().getRunningScene();
  if (!scene) return nullptr;
  const bool circle = gh::SettingsStore::instance().getInt(keys::kUseSkin, 1) == kCircleSkin;
  return dynamic_cast<TileGameLayer*>(
      scene->getChildByName(circle ? GameLayer::kName : GameLayer_New::kName));
}

TileGameLayer::TileGameLayer(gh::TileVariant variant) : variant_(variant) {}

bool TileGameLayer::initGame(int song) {
  skin_ = std::clamp(gh::SettingsStore::instance().getInt(keys::kUseSkin, 1), 1, 3);
  board_ = TileBoard::create(song, variant_, gh::BlockManage::getInstance(), gh::SettingsStore::instance(),
                             gh::Random::instance());
  if (!board_) return false;
  buildScreen(song);
  listenForTouches();
  listenForKeys();
  KeyLegend::show(this, kKeys, {kW / 2, kLegendY}, {440, 44}, kLegendZ);
  HowToPlay::showFirstTime(this, "tiles",
                           {"怎么玩",
                            {"黑块随着音乐从上往下落", "依次点中每一个黑块，一个也别漏",
                             "长黑块要按住，直到它填满", "点到白块或漏掉黑块，这局就结束了"},
                            kKeys});
  return true;
}

// ---- building ----

void TileGameLayer::buildScreen(int song) {
  gh::Ptr<gh::Sprite> background = gh::Sprite::create(backgroundPicture());
  // Made at the design size and drawn unscaled: a scaled full-screen copy would cost the software
  // renderer most of a frame.
  background->setAnchorPoint({0, 0});
  addChild(background, -2);
  // Lines at one, two and three column widths divide the four lanes. They belong to the layer and
  // not to the board node, so they stay put while the tiles scroll.
  for (int lane = 1; lane < 4; ++lane) {
    gh::Ptr<gh::LayerColor> line = gh::LayerColor::create(kLaneLine, 1, kH);
    line->setPosition(lane * kC, 0);
    addChild(line, -1);
  }
  gh::Ptr<gh::Node> board = gh::Node::create();
  board->setName("TileBoard");
  boardNode_ = board.get();
  addChild(board, 0);
  buildStartTile(song);
  buildBeginButton();
  buildHud();
  // Comes last because it writes through progress_ and scoreLabel_, which buildHud sets.
  syncView();
}

void TileGameLayer::buildStartTile(int song) {
  const gh::Block& start = board_->block(0);
  gh::Ptr<gh::LayerColor> tile =
      gh::LayerColor::create({start.color.r, start.color.g, start.color.b, 255}, start.width, start.height);
  tile->setName("StartTile");
  tile->setOpacity(static_cast<uint8_t>(start.opacity));
  boardNode_->addChild(tile, 0);

  gh::Ptr<gh::Sprite> title = gh::Sprite::create(numbered("picture/GameScene/musicName_%d.png", song));
  title->setPosition(titlePosition());
  title->setScale(0.75f);
  tile->addChild(title);
  const int best = readStoredInt(gh::SettingsStore::instance(),
                                 numbered(keys::tiles::kMusicScoreFormat, song), 0, kMostStored, 0);
  gh::Ptr<gh::LabelAtlas> score = makeNumberLabel(std::to_string(best));
  score->setName("BestScore");
  score->setAnchorPoint({0.5f, 0.5f});
  score->setPosition(bestScorePosition());
  score->setScale(kBestScoreScale);
  tile->addChild(score);
}

void TileGameLayer::buildBeginButton() {
  gh::Ptr<gh::ui::Button> button = gh::ui::Button::create(beginPicture());
  button->setName("Button_begin");
  button->setAnchorPoint({0, 0});
  button->setPosition(board_->beginButtonPosition());
  button->setScale(board_->beginButtonScale());
  button->addClickEventListener([this](gh::ui::Widget*) { startBtnCallBack(); });
  // The button's touch state doubles as the mark of a song not yet begun: resumePlay, the Space
  // key and the bot all read isTouchEnabled.
  beginButton_ = button.get();
  boardNode_->addChild(button, 1);
}

void TileGameLayer::buildHud() {
  gh::Ptr<gh::Sprite> band = gh::Sprite::create("picture/GameScene/hud_bg.png");
  band->setName("HudBand");
  band->setAnchorPoint({0, 1});
  band->setPosition(0, kH);
  addChild(band, kHudBandZ);
  gh::Ptr<gh::Sprite> frame = gh::Sprite::create("picture/GameScene/progress_an.png");
  frame->setPosition(80, 930);
  frame->setScale(0.5f);
  addChild(frame, kHudZ);
  gh::Ptr<gh::ProgressTimer> bar =
      gh::ProgressTimer::create(gh::Sprite::create("picture/GameScene/progress.png"));
  bar->setName("ProgressBar");
  bar->setPosition(80, 930);
  bar->setScale(0.5f);
  progress_ = bar.get();
  addChild(bar, kHudZ + 1);

  gh::Ptr<gh::Sprite> shield = gh::Sprite::create(numbered(kShieldFrame, 1));
  shield->setName("ShieldPicture");
  shield->setPosition(180, 850);
  shield->setScale(0.75f);
  shieldPicture_ = shield.get();
  addChild(shield, kHudZ);
  gh::Ptr<gh::Sprite> bubble = gh::Sprite::create("picture/GameScene/circle_bg.png");
  bubble->setPosition(190, 945);
  bubble->setScale(0.75f);
  addChild(bubble, kHudZ);
  gh::Ptr<gh::LabelAtlas> shields = makeNumberLabel(std::to_string(Wallet::shared().count(keys::kShields)));
  shields->setName("ShieldCount");
  shields->setColor(kShieldCountColor);
  shields->setAnchorPoint({0.5f, 0.5f});
  shields->setPosition(190, 945);
  shields->setScale(kShieldCountScale);
  shieldLabel_ = shields.get();
  addChild(shields, kHudZ + 1);

  gh::Ptr<gh::LabelAtlas> score = makeNumberLabel("0");
  score->setName("Score");
  score->setAnchorPoint({0.5f, 0});
  score->setPosition(kW / 2 + 2, kH - 60);
  score->setScale(1.5f);
  scoreLabel_ = score.get();
  addChild(score, kScoreZ);

  for (int i = 0; i < 3; ++i) {
    const gh::Vec2 at{kW - 110 + 40.0f * static_cast<float>(i), kH - 30};
    gh::Ptr<gh::Sprite> back = gh::Sprite::create("picture/GameScene/star_an.png");
    back->setPosition(at);
    back->setScale(0.75f);
    addChild(back, kStarBackZ);
    gh::Ptr<gh::Sprite> star = gh::Sprite::create("picture/GameScene/star.png");
    star->setName(numbered("Star_%d", i + 1));
    star->setPosition(at);
    star->setScale(0.75f);
    star->setVisible(false);
    stars_.push_back(star.get());
    addChild(star, kStarZ);
  }
}

gh::Ptr<gh::LabelAtlas> TileGameLayer::makeNumberLabel(const std::string& text) const {
  return gh::LabelAtlas::create(text, kDigits, kDigitWidth, kDigitHeight, kFirstDigit);
}

void TileGameLayer::listenForTouches() {
  gh::Ptr<gh::EventListenerTouchOneByOne> listener = gh::EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [this](gh::Touch* touch, gh::Event*) { return touchBegan(touch->getLocation()); };
  listener->onTouchEnded = [this](gh::Touch* touch, gh::Event*) { touchEnded(touch->getLocation()); };
  // A cancelled touch ends like a lifted finger, so that a long tile is not left held by a touch
  // that no longer exists.
  listener->onTouchCancelled = [this](gh::Touch* touch, gh::Event*) { touchEnded(touch->getLocation()); };
  gh::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
}

void TileGameLayer::listenForKeys() {
  gh::Ptr<gh::EventListenerKeyboard> listener = gh::EventListenerKeyboard::create();
  listener->onKeyPressed = [this](gh::KeyCode key, gh::Event*) { onKeyPressed(key); };
  listener->onKeyReleased = [this](gh::KeyCode key, gh::Event*) { onKeyReleased(key); };
  gh::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
}

void TileGameLayer::onEnter() {
  gh::Layer::onEnter();
  scheduleUpdate();
  AutoPlay::attach(this, this);
  xGetBanner();
}

void TileGameLayer::onExit() {
  AutoPlay::detach(this);
  xCloseBanner();
  // Stopped here, the music ends with the screen whatever caused the exit.
  DorvakAudio::getInstance()->stopBackgroundMusic();
  gh::Layer::onExit();
}

// ---- play ----

void TileGameLayer::startBtnCallBack() {
  // If the board refuses to start, the button, the clock and the music are left untouched.
  if (!board_->start()) return;
  beginButton_->setOpacity(100);
  beginButton_->setTouchEnabled(false);
  // The clock starts from zero together with the music, which is what puts the rows on the beat.
  ticking_ = true;
  tickTime_ = 0;
  startMusic();
}

void TileGameLayer::startMusic() {
  DorvakAudio::getInstance()->playBackgroundMusic(songMusic(board_->songIndex()), false);
  // Tells resumePlay to continue the music instead of starting the song again.
  musicStarted_ = true;
}

void TileGameLayer::update(float dt) {
  // The steps come first, so that syncView draws the state they leave within the same frame.
  runTicks(dt);
  runInvincibility(dt);
  syncView();
}

// The tick has a fixed step of its own: every step due by the time of this frame runs now, so a
// long frame never slows the song down and the board keeps pace with the music.
void TileGameLayer::runTicks(float dt) {
  if (!ticking_) return;
  tickTime_ += dt;
  // ticking_ is tested again before each step: handling an event may call stopCallbacks, and steps
  // still due in this frame must then not run. What is left under one step stays in tickTime_ for
  // the next frame; because of kDueMargin it can be a hair below zero.
  while (ticking_ && tickTime_ + kDueMargin >= kTick) {
    tickTime_ -= kTick;
    board_->blockLayerMoveUpdate(static_cast<float>(kTick));
    // Cleared before the events are handled and not at all once the song is complete, since
    // handling Completed sets the flag to true for the result dialog.
    if (board_->phase() != TileBoard::Phase::Complete) setPauseFlag(false);
    handleEvents();
  }
}

// Works like runTicks but with its own clock and a step of 1/60 s: a frame of 0.05 s runs three
// steps.
void TileGameLayer::runInvincibility(float dt) {
  if (!invincibleTicking_) return;
  invincibleTime_ += dt;
  while (invincibleTicking_ && invincibleTime_ + kDueMargin >= kInvincibleStep) {
    invincibleTime_ -= kInvincibleStep;
    // A false answer ends these steps until onShieldUsed or resumePlay turns them on again.
    if (!board_->isWudiTime(static_cast<float>(kInvincibleStep))) invincibleTicking_ = false;
  }
  // Whatever is queued is dropped here, so code that makes the board raise an event has to call
  // handleEvents itself, as touchBegan and touchEnded do, before the next frame gets this far.
  board_->takeEvents();  // only the end of invincibility, which shows nothing
}

void TileGameLayer::handleEvents() {
  for (const gh::TileEvent& event : board_->takeEvents()) handle(event);
}

void TileGameLayer::handle(const gh::TileEvent& event) {
  using Kind = gh::TileEvent::Kind;
  switch (event.kind) {
    case Kind::TileTapped:
      showTapped(event, viewOf(event.tileId));
      break;
    case Kind::ShieldUsed:
      DorvakAudio::getInstance()->playEffect(std::string(event.sound));
      onShieldUsed(event.amount);
      markForgivenTile(event.tileId);
      break;
    case Kind::PlayFailed:
      onPlayFailed(event);
      break;
    case Kind::StarEarned:
      for (size_t i = 0; i < stars_.size(); ++i) stars_[i]->setVisible(static_cast<int>(i) < event.amount);
      break;
    case Kind::Bonus:
      showBonus(event);
      break;
    case Kind::Completed:
      stopCallbacks();
      showGameOverOrFuhuoLayer(true);
      break;
    default:  // greyed, hidden and finished tiles are mirrored by syncView
      break;
  }
}

void TileGameLayer::onShieldUsed(int shieldsLeft) {
  shieldLabel_->setString(std::to_string(shieldsLeft));
  invincibleTicking_ = true;
  invincibleTime_ = 0;
  // A shield used while the picture is still animating does not restart it. Ten frames of 0.05 s
  // take 0.5 s.
  if (shieldPicture_->getNumberOfRunningActions() > 0) return;
  gh::Ptr<gh::Animation> animation = gh::Animation::create({}, kFrameSeconds);
  for (int frame = 1; frame <= kShieldFrames; ++frame)
    animation->addSpriteFrameWithFile(numbered(kShieldFrame, frame));
  // Without this the picture would rest on its tenth frame between two shields.
  animation->setRestoreOriginalFrame(true);
  shieldPicture_->runAction(gh::Animate::create(animation));
}

void TileGameLayer::onPlayFailed(const gh::TileEvent& event) {
  touchEnabled_ = false;
  stopCallbacks();
  DorvakAudio::getInstance()->pauseBackgroundMusic();
  TileView* view = viewOf(event.tileId);
  if (view) syncTile(event.tileId, *view);
  const bool missed = event.reason == gh::TileEvent::FailReason::MissedTile;
  if (view) view->node->runAction(gh::Blink::create(missed ? 1.5f : 1.0f, 3));
  flashFailedTile(event.tileId);
  if (missed) {
    // The board moves back up by a row over 0.5 s, so that the missed tile shows, then waits 1 s.
    board_->blockLayerMoveUp();
    boardNode_->runAction(gh::MoveBy::create(0.5f, {0, kR}));
    runAction(
        gh::Sequence::create(gh::DelayTime::create(1.5f), gh::CallFunc::create([this] { resultLayer(); })));
  } else {
    DorvakAudio::getInstance()->playEffect(std::string(event.sound));
    runAction(
        gh::Sequence::create(gh::DelayTime::create(1.0f), gh::CallFunc::create([this] { resultLayer(); })));
  }
  vibrate();
}

void TileGameLayer::flashFailedTile(int tileId) {
  if (tileId < 0) return;
  const gh::Block& block = board_->block(tileId);
  gh::Ptr<gh::LayerColor> flash = gh::LayerColor::create(kFailFlash, block.width, block.height);
  flash->setName("TileFailFlash");
  flash->setPosition(block.x, block.y);
  boardNode_->addChild(flash, kMarkZ);
  flash->runAction(gh::Sequence::create(gh::FadeTo::create(kFlashIn, kFailFlashOpacity),
                                        gh::DelayTime::create(kFlashHold), gh::FadeTo::create(kFlashOut, 0),
                                        gh::RemoveSelf::create()));
}

// A missed tile has left the screen at the bottom: its mark stays on the screen, in its lane.
void TileGameLayer::markForgivenTile(int tileId) {
  if (tileId < 0) return;
  const gh::Block& block = board_->block(tileId);
  const float lowest = -board_->offset() + kShieldMarkHalf;
  gh::Ptr<gh::Sprite> mark = gh::Sprite::create(numbered(kShieldFrame, 1));
  mark->setName("TileShieldMark");
  mark->setPosition(block.x + block.width / 2, std::max(block.y + block.height / 2, lowest));
  mark->setScale(0.6f);
  boardNode_->addChild(mark, kMarkZ);
  mark->runAction(gh::Sequence::create(
      gh::Spawn::create(gh::ScaleTo::create(kShieldMarkSeconds, 1.0f),
                        gh::Sequence::create(gh::DelayTime::create(kShieldMarkSeconds / 2),
                                             gh::FadeOut::create(kShieldMarkSeconds / 2))),
      gh::RemoveSelf::create()));
}

void TileGameLayer::vibrate() {
  if (gh::SettingsStore::instance().getBool(keys::kShakeOn, true)) xDoVibrate(kVibrateMs);
}

void TileGameLayer::resultLayer() {
  // Runs for failures alone: a completed song goes straight to showGameOverOrFuhuoLayer.
  beforeResult();
  showGameOverOrFuhuoLayer(false);
}

void TileGameLayer::stopCallbacks() {
  // countdown_ is left as it is, so a countdown cut short by the back key goes on with its next
  // number.
  ticking_ = false;
  invincibleTicking_ = false;
  countdownRunning_ = false;
  unschedule(kCountdownKey);
}

void TileGameLayer::showGameOverOrFuhuoLayer(bool finished) {
  setPauseFlag(true);
  // An offer counts when it is made, whether or not it is taken. A failure within the limit
  // returns here with nothing saved, while a finished song skips the offer.
  if (!finished && reviveOffers_ < kReviveOffers) {
    ++reviveOffers_;
    if (gh::Ptr<FuHuoLayer> revive = FuHuoLayer::create()) revive->showOn(this, kDialogZ);
    return;
  }
  // Built before saveData, so the settings still hold the earlier records while the result dialog
  // is created.
  if (gh::Ptr<GameOverLayer> result = GameOverLayer::createLayer(board_->starsEarned(), board_->score()))
    result->showOn(this, kDialogZ);
  saveData();
  // The result ends this run, so a later failure can be offered a revival again.
  reviveOffers_ = 0;
}

void TileGameLayer::saveData() {
  const int complete = std::min(100, static_cast<int>(std::lround(board_->progressPercent())));
  gh::TileSave::shared().recordSong(board_->songIndex(), board_->score(), board_->starsEarned(), complete);
}

// ---- countdown ----

void TileGameLayer::startCountdown() {
  // Touches wait until GO has faded. Play then resumes on the player's first touch and not on the
  // timer, so the tiles stand still until the player is ready.
  touchEnabled_ = false;
  // A countdown cut short after its "GO" would never show "GO" again, and touches would stay off.
  if (countdown_ < 0) countdown_ = kCountdownStart;
  countdownRunning_ = true;
  schedule([this](float dt) { contiunGame(dt); }, kCountdownSeconds, kCountdownKey);
}

void TileGameLayer::contiunGame(float) {
  const gh::Vec2 centre{kW / 2, kH / 2};
  // With countdown_ at 2 the calls show 2, 1 and GO. After that it is negative and they draw
  // nothing, but they go on until resumePlay or stopCallbacks unschedules them.
  if (countdown_ == 0) {
    gh::Ptr<gh::Label> go = gh::Label::createWithSystemFont("GO", "Helvetica", 40);
    go->setName("CountdownGo");
    go->setColor(kGoColor);
    go->setPosition(centre);
    addChild(go, kCountdownZ);
    // Touches come on after the fade of one second. The callback stands before RemoveSelf because
    // the label being removed is the node that runs this sequence.
    go->runAction(gh::Sequence::create(
        gh::Spawn::create(gh::ScaleTo::create(1.0f, 2.0f), gh::FadeOut::create(1.0f)),
        gh::CallFunc::create([this] { touchEnabled_ = true; }), gh::RemoveSelf::create()));
  } else if (countdown_ > 0) {
    gh::Ptr<gh::LabelAtlas> number = gh::LabelAtlas::create(std::to_string(countdown_), countdownDigits(),
                                                            kDigitWidth, kDigitHeight, kFirstDigit);
    number->setName("CountdownNumber");
    number->setAnchorPoint({0.5f, 0.5f});
    number->setPosition(centre);
    number->setScale(1.5f);
    // Lets the backing picture, a child of the number, fade along with it.
    number->setCascadeOpacityEnabled(true);
    gh::Ptr<gh::Sprite> backing = gh::Sprite::create(countdownBacking());
    const gh::Size size = number->getContentSize();
    backing->setPosition(size.width / 2, size.height / 2);
    number->addChild(backing, -1);
    addChild(number, kCountdownZ);
    number->runAction(
        gh::Sequence::create(gh::Spawn::create(gh::ScaleTo::create(1.0f, 2.5f), gh::FadeOut::create(1.0f)),
                             gh::RemoveSelf::create()));
  }
  --countdown_;
}

void TileGameLayer::resumePlay() {
  // The timer is still running at this point, drawing nothing after GO, so it has to be taken off
  // here.
  unschedule(kCountdownKey);
  countdownRunning_ = false;
  // Made ready for the next pause; stopCallbacks does not reset it.
  countdown_ = kCountdownStart;
  board_->resume();
  if (beginButton_->isTouchEnabled()) {
    // Paused before the begin button was pressed: this touch starts the song.
    beginButton_->setOpacity(100);
    beginButton_->setTouchEnabled(false);
  }
  // False when the game was paused before the song began, so there is no music to continue.
  if (musicStarted_) {
    DorvakAudio::getInstance()->resumeBackgroundMusic();
  } else {
    startMusic();
  }
  ticking_ = true;
  // Drops the fraction of a step left over from before the pause.
  tickTime_ = 0;
  // stopCallbacks halted the invincibility steps as well. A shield still in force has to be set
  // running again, or it would not run out.
  if (board_->invincible()) invincibleTicking_ = true;
}

// ---- input ----

bool TileGameLayer::touchBegan(gh::Vec2 point) {
  if (!touchEnabled_) return false;
  // Resuming comes before the board sees the point, so the touch that ends the wait also plays its
  // tile.
  if (countdownRunning_) resumePlay();
  const bool answer = board_->touchBegan(point);
  handleEvents();
  return answer;
}

void TileGameLayer::touchEnded(gh::Vec2 point) {
  // Passed on even while touches are off, so a finger lifted after a failure still reaches the
  // board.
  board_->touchEnded(point);
  handleEvents();
}

// The lowest black tile still to be played, in lane COLUMN (any lane when negative): the first of
// the play list, which may already hang below the screen's edge.
const gh::Block* TileGameLayer::lowestLiveBlack(int column) const {
  const size_t scan = std::min<size_t>(TileBoard::kTouchScan, board_->vecBlock().size());
  for (size_t k = 0; k < scan; ++k) {
    const gh::Block& t = board_->listTile(k);
    if (!TileBoard::isSameColor(t.color, gh::kTileBlack) || !t.visible) continue;
    if (column < 0 || static_cast<int>(t.x / kC) == column) return &t;
  }
  return nullptr;
}

// Where a finger touches tile T: the middle of its first row, or of the part still on screen.
gh::Vec2 TileGameLayer::screenPressPoint(const gh::Block& t) const {
  const gh::Vec2 board = pressPoint(t);
  const float bottom = std::max(t.y + board_->offset(), 0.0f);
  const float top = std::min(t.y + board_->offset() + t.height, kH);
  const float y = std::clamp(board.y + board_->offset(), bottom + 1, std::max(bottom + 1, top - 1));
  return {board.x, y};
}

// A key taps its lane as a finger on that lane would: on the lane's lowest black tile, or, with none
// in the lane, in the row still to be played.
gh::Vec2 TileGameLayer::lanePoint(int column) const {
  const float x = column * kC + kC / 2;
  if (const gh::Block* t = lowestLiveBlack(column)) return {x, screenPressPoint(*t).y};
  if (const gh::Block* t = lowestLiveBlack(-1)) return {x, screenPressPoint(*t).y};
  return {x, kR / 2};
}

void TileGameLayer::onKeyPressed(gh::KeyCode key) {
  const int column = columnOfKey(key);
  if (column < 0 || laneDown_[static_cast<size_t>(column)]) return;  // a held key repeats
  laneDown_[static_cast<size_t>(column)] = true;
  // Kept for the release, because the board has scrolled by then and lanePoint could give a
  // different height.
  lanePress_[static_cast<size_t>(column)] = lanePoint(column);
  laneHold_[static_cast<size_t>(column)] = touchBegan(lanePress_[static_cast<size_t>(column)]);
}

void TileGameLayer::onKeyReleased(gh::KeyCode key) {
  if (key == gh::KeyCode::Back) {
    onBackKey();
    return;
  }
  if (key == gh::KeyCode::Space) {
    // Stands in for a click on the begin button and does nothing once the song has begun.
    if (touchEnabled_ && beginButton_->isTouchEnabled()) startBtnCallBack();
    return;
  }
  const int column = columnOfKey(key);
  if (column < 0) return;
  const auto lane = static_cast<size_t>(column);
  laneDown_[lane] = false;
  // A press that touchBegan turned down gets no matching end.
  if (laneHold_[lane]) touchEnded(lanePress_[lane]);
  laneHold_[lane] = false;
}

void TileGameLayer::onBackKey() {
  // The key works as a toggle: with the exit dialog open it closes the dialog, and the countdown
  // gives the player time before the tiles move.
  if (gh::Node* exit = getChildByName(kExitName)) {
    exit->removeFromParent();
    startCountdown();
    return;
  }
  // A failure plays out (blink, the board moving up) before its dialog; nothing pauses it.
  if (board_->phase() == TileBoard::Phase::Failed || board_->phase() == TileBoard::Phase::Complete) return;
  // Covers a countdown in progress too, so the key can pause in the middle of one.
  stopCallbacks();
  board_->pause();
  DorvakAudio::getInstance()->pauseBackgroundMusic();
  if (gh::Ptr<ExitgameLayer> exit = ExitgameLayer::create()) {
    exit->setName(kExitName);
    exit->showOn(this, kExitZ);
  }
  setPauseFlag(true);
}

// ---- mirroring the board ----

TileGameLayer::TileView* TileGameLayer::viewOf(int tileId) {
  // Null means the tile lies outside the window that syncWindow keeps.
  auto found = tiles_.find(tileId);
  return found == tiles_.end() ? nullptr : &found->second;
}

void TileGameLayer::syncView() {
  // The move after a missed tile owns the node's position while it runs; writing the offset here
  // would make the board jump.
  if (boardNode_->getNumberOfRunningActions() == 0) boardNode_->setPositionY(board_->offset());
  // The window is settled first, so that the loop below visits the tiles now near the screen and
  // new ones are in the map.
  syncWindow();
  for (auto& [id, view] : tiles_) syncTile(id, view);
  syncHold();
  syncHud();
}

// Nodes exist only for the tiles of the rows on screen, with a row of margin on either side. Tiles
// are made row by row upwards, so their bottoms and tops both rise with the id.
void TileGameLayer::syncWindow() {
  const std::vector<gh::Block>& blocks = board_->blocks();
  // Screen y is board y plus the offset, so both limits are screen edges taken back into board
  // coordinates. With an offset of -2 * kR the screen's bottom lies at board y 2 * kR, and a tile
  // goes once its top is below kR.
  const float low = -board_->offset() - kR;
  const float high = -board_->offset() + kH + kR;
  // Both searches are binary and depend on the order described above; a tile added out of order
  // could be missed. Starting at begin() + 1 requires that the start tile exists.
  const auto first = std::partition_point(blocks.begin() + 1, blocks.end(),
                                          [low](const gh::Block& b) { return b.y + b.height < low; });
  const auto last =
      std::partition_point(first, blocks.end(), [high](const gh::Block& b) { return b.y <= high; });
  // A tile's id is its index in blocks. The range is half open: lastId itself gets no node.
  const int firstId = static_cast<int>(first - blocks.begin());
  const int lastId = static_cast<int>(last - blocks.begin());
  for (auto it = tiles_.begin(); it != tiles_.end();) {
    if (it->first >= firstId && it->first < lastId) {
      ++it;
      continue;
    }
    // The node and its map entry go together, or syncTile would later write through a pointer to a
    // removed node.
    it->second.node->removeFromParent();
    it = tiles_.erase(it);
  }
  for (int id = firstId; id < lastId; ++id) {
    if (!tiles_.count(id)) makeTile(id);
  }
}

TileGameLayer::TileView& TileGameLayer::makeTile(int id) {
  const gh::Block& block = board_->block(id);
  gh::Ptr<gh::LayerColor> node =
      gh::LayerColor::create({block.color.r, block.color.g, block.color.b, 255}, block.width, block.height);
  // Set once, in board coordinates. Scrolling moves boardNode_ as a whole, so syncTile does not
  // have to move tiles.
  node->setPosition(block.x, block.y);
  boardNode_->addChild(node, 0);
  TileView& view = tiles_[id];
  view.node = node.get();
  // The view starts with the values its node was given. Opacity is not copied because the node is
  // made opaque; the syncTile call below applies the block's own value when it differs from the
  // view's.
  view.color = block.color;
  view.visible = block.visible;
  node->setVisible(block.visible);
  decorateTile(view, block);
  syncTile(id, view);
  return view;
}

// Only changes are applied, so that a blink running on a tile is not undone every frame.
void TileGameLayer::syncTile(int id, TileView& view) {
  const gh::Block& block = board_->block(id);
  // The view remembers what was last applied and not what the node shows now. A change made
  // directly on the node therefore stays until the block itself changes.
  if (!TileBoard::isSameColor(view.color, block.color)) {
    view.color = block.color;
    view.node->setColor(block.color);
  }
  if (view.opacity != block.opacity) {
    view.opacity = block.opacity;
    view.node->setOpacity(static_cast<uint8_t>(block.opacity));
  }
  if (view.visible != block.visible) {
    view.visible = block.visible;
    view.node->setVisible(block.visible);
  }
}

void TileGameLayer::syncHud() {
  // The label's text is rebuilt when the score changes, not on every frame.
  if (shownScore_ != board_->score()) {
    shownScore_ = board_->score();
    scoreLabel_->setString(std::to_string(shownScore_));
  }
  if (shownProgress_ != board_->progressPercent()) {
    shownProgress_ = board_->progressPercent();
    progress_->setPercentage(shownProgress_);
  }
}

// ---- the bot ----

void TileGameLayer::chooseInputs(std::vector<AutoPlayInput>& inputs) {
  // Keeps the bot quiet during failures and countdown numbers, as a player's touches would be
  // refused then too.
  if (!touchEnabled_) return;
  if (board_->phase() == TileBoard::Phase::Waiting && beginButton_->isTouchEnabled()) {
    // The song starts on the release; the press maps to no lane and has no effect.
    inputs.push_back(AutoPlayInput::keyPressed(gh::KeyCode::Space));
    inputs.push_back(AutoPlayInput::keyReleased(gh::KeyCode::Space));
    return;
  }
  if (countdownRunning_ || board_->phase() == TileBoard::Phase::Scrolling) chooseBotInputs(inputs);
}

// A careful player: each black tile is touched once its bottom has come down to the tap line, at
// the middle of its first row; a long one is held with a second finger until its fill reaches the
// top. After a countdown only the lowest tile is touched, which resumes the song.
void TileGameLayer::chooseBotInputs(std::vector<AutoPlayInput>& inputs) {
  if (botHolding_ && (!board_->holding() || holdDone())) {
    inputs.push_back(AutoPlayInput::touch(gh::TouchPhase::Ended, botHoldPoint_, kHoldTouch));
    botHolding_ = false;
  }
  const bool resuming = countdownRunning_;
  const float line = resuming ? kH : kTapLine;
  const size_t scan = std::min<size_t>(TileBoard::kTouchScan, board_->vecBlock().size());
  for (size_t k = 0; k < scan; ++k) {
    const gh::Block& t = board_->listTile(k);
    if (!TileBoard::isSameColor(t.color, gh::kTileBlack) || !t.visible) continue;
    if (t.y + board_->offset() > line) break;
    const gh::Vec2 at = screenPressPoint(t);
    if (t.height > kR) {
      if (botHolding_) break;  // the next long tile waits for the finger on this one
      inputs.push_back(AutoPlayInput::touch(gh::TouchPhase::Began, at, kHoldTouch));
      botHolding_ = true;
      botHoldPoint_ = at;
    } else {
      inputs.push_back(AutoPlayInput::touch(gh::TouchPhase::Began, at, kTapTouch));
      inputs.push_back(AutoPlayInput::touch(gh::TouchPhase::Ended, at, kTapTouch));
    }
    if (resuming) break;
  }
}

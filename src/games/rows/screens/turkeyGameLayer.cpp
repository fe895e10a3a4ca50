/*
 * Puts the row game on screen around a board model that holds the blocks and rules. Touches and
 * props change the board, the board queues events, and processEvents turns these into sprites,
 * sounds, score or the end of the game. The frame update times the pauses of a settle, while a
 * slower tick counts the shown score up to the real one and passes levels. sprites_ links board
 * block ids to their sprites, so whatever removes a block must also take its sprite out. Props run
 * as action sequences between startProp and endProp, which keep other moves out meanwhile.
 */
#include "games/rows/screens/turkeyGameLayer.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "bridge/JavaBridge.h"
#include "games/rows/screens/turkeyFlow.h"
#include "games/rows/screens/turkeyHallScene.h"
#include "games/rows/screens/turkeyMusic.h"
#include "games/rows/screens/turkeyPopupLayer.h"
#include "games/rows/screens/turkeyProfile.h"
#include "games/rows/turkeyKeys.h"
#include "kit/UIUtils.h"
#include "platform/Clock.h"
#include "platform/CompositeActions.h"
#include "platform/Director.h"
#include "platform/EventDispatcher.h"
#include "platform/EventListenerKeyboard.h"
#include "platform/EventListenerTouchOneByOne.h"
#include "platform/InstantActions.h"
#include "platform/IntervalActions.h"
#include "platform/LabelAtlas.h"
#include "platform/Log.h"
#include "platform/ParticleSystem.h"
#include "platform/Random.h"
#include "platform/SettingsStore.h"
#include "platform/ui/LayoutLoader.h"
#include "platform/ui/Text.h"
#include "services/Wallet.h"

// Revives left in the running game: init refills it, an accepted revive takes one, and at zero the
// game-over event skips the revive dialog.
int trukeyReviveNum = turkeyGameLayer::kRevivesPerGame;

namespace {
using gh::turkeyBoard;
using gh::turkeyEvent;
using Kind = gh::turkeyEvent::Kind;
namespace rk = keys::rows;

constexpr float kLayoutScale = 0.75f;
constexpr float kBlockScale = 0.64f;
constexpr int kBlockZ = 5;
constexpr float kCell = turkeyBoard::kCellSize;
constexpr const char* kShapeNames[] = {"one", "two", "three", "four"};
// The three prop arrays share one order and are indexed by prop number minus one: prop 2 has the
// colour key, the "color" panel and the price 90.
constexpr const char* kPropKeys[] = {rk::kFlashProps, rk::kColourProps, rk::kHammerProps};
constexpr const char* kPropPanels[] = {"flash", "color", "hammer"};
constexpr int kPropPrices[] = {60, 90, 120};
constexpr int kPropsBought = 3;
// Limits the blocks, not the cells, that one hammer breaks.
constexpr size_t kMostBroken = 40;
constexpr const char* kNumbers = "turkeyBlock/num.png";
// Eaten blocks fly here, between the two tooth pictures at heights 790 and 773.
constexpr gh::Vec2 kMouth{275, 782};

gh::SettingsStore& store() { return gh::SettingsStore::instance(); }

// The lower left corner of a cell. Block sprites are anchored at {0, 0}, so it serves directly as
// their position.
gh::Vec2 cellCorner(int row, int col) {
  return {turkeyBoard::kGridLeft + kCell * col, turkeyBoard::kGridBottom + kCell * row};
}

gh::Ptr<gh::Sprite> pictureAt(const std::string& picture, gh::Vec2 at, float scale) {
  gh::Ptr<gh::Sprite> sprite = gh::Sprite::create(picture);
  sprite->setPosition(at);
  sprite->setScale(scale);
  return sprite;
}

void addEffect(gh::Node* parent, const char* file, gh::Vec2 at, float scale, int z) {
  gh::Ptr<gh::ParticleSystem> effect = gh::ParticleSystem::create(file);
  // Effects are decoration, so one that cannot be loaded is left out and play goes on.
  if (!effect) return;
  effect->setPosition(at);
  effect->setScale(scale);
  parent->addChild(effect, z);
}
}  // namespace

gh::Ptr<gh::Scene> turkeyGameLayer::createScene() {
  gh::Ptr<turkeyGameLayer> layer = create();
  if (!layer) return nullptr;
  gh::Ptr<gh::Scene> scene = gh::Scene::create();
  scene->addChild(layer);
  return scene;
}

gh::Ptr<turkeyGameLayer> turkeyGameLayer::create() { return create(nullptr); }

// The layer takes over a board passed in; with null, init builds a new one. Returns null when init
// fails, which createScene passes on.
gh::Ptr<turkeyGameLayer> turkeyGameLayer::create(std::unique_ptr<gh::turkeyBoard> board) {
  gh::Ptr<turkeyGameLayer> layer = gh::make<turkeyGameLayer>();
  return layer->init(std::move(board)) ? layer : nullptr;
}

// The aims are totals for the whole game, since the score is not reset between levels. Level 3
// needs 435 and level 10 needs 1380, where both formulas meet; level 11 needs 1560.
int turkeyGameLayer::getTurkeyScoreByLevel(int level) {
  if (level == 1) return 80;
  if (level == 2) return 180;
  if (level >= 3 && level <= 10) return 135 * level + 30;
  return 180 * level - 420;
}

bool turkeyGameLayer::init(std::unique_ptr<turkeyBoard> board) {
  setName(kName);
  // Checked before anything is built, because later code reads these tables without a test, as
  // hammerChangeBlock does with the first level entry.
  if (!turkeyBoard::contentReady(gh::turkeyLevel::s_levelVec, gh::turkeyRole::s_roleVec)) {
    gh::log("turkeyGameLayer: the row game's files are not loaded; no game");
    return false;
  }
  gh::Ptr<gh::ui::Widget> layout = gh::ui::LayoutLoader::load(kLayoutFile);
  if (!layout) return false;
  trukeyReviveNum = kRevivesPerGame;
  // A board passed in brings its own level; otherwise the selected id counts from 0, so id 0
  // starts level 1.
  level_ = board ? board->level() : 1 + turkeyProfile::getInstance()->getSeleLevelID();
  // Clamped because the number goes straight into the picture paths.
  skin_ = std::clamp(store().getInt(rk::kSkinNum, 0), 0, turkeyHallScene::kSkinCount - 1);
  shownJewels_ = Wallet::shared().count(rk::kJewels);
  for (int prop = 0; prop < 3; ++prop) props_[prop] = Wallet::shared().count(kPropKeys[prop]);

  // The nodes and widgets come before the board's events are played, since processEvents adds
  // sprites and changes the teeth.
  buildBoardNodes();
  layout->setScale(kLayoutScale);
  layout_ = layout.get();
  addChild(layout, 1);
  bindWidgets();
  showTexts();
  listenForTouches();
  listenForBackKey();

  if (!board) {
    board = std::make_unique<turkeyBoard>(gh::Random::instance(), gh::Clock::instance(), level_);
    // A board passed in is used as it stands, without filling its map anew.
    board->initMap();
  }
  board_ = std::move(board);
  // Plays whatever the board has queued by now, so its blocks get their sprites before the first
  // frame.
  processEvents();
  // At one point per tick, the shown score rises by about 20 points a second.
  schedule([this](float) { updataTime(); }, 0.05f, "updataTime");
  scheduleUpdate();
  return true;
}

void turkeyGameLayer::buildBoardNodes() {
  gh::Ptr<gh::Sprite> background = pictureAt("turkeyBlock/game/bg.png", {270, 480}, 1.0f);
  // The size test avoids a division by zero when the picture has no extent.
  const gh::Size size = background->getContentSize();
  if (size.width > 0 && size.height > 0)
    background->setScale(gh::kDesignWidth / size.width, gh::kDesignHeight / size.height);
  addChild(background, -2);
  addChild(pictureAt("turkeyBlock/game/grid.png", {270, 540}, 0.8f), -1);
  for (int row = 0; row < turkeyBoard::kRows; ++row)
    for (int col = 0; col < turkeyBoard::kCols; ++col)
      addChild(pictureAt("turkeyBlock/game/cell.png",
                         {cellCorner(row, col).x + kCell / 2, cellCorner(row, col).y + kCell / 2}, 1.0f),
               -1);

  gh::Ptr<gh::Sprite> light = pictureAt("turkeyBlock/game/light_1.png", {70, 290}, 0.8f);
  light->setAnchorPoint({0, 0});
  light->setVisible(false);
  // A plain pointer, like those to the shadow, teeth and label below: the layer keeps the nodes
  // alive as its children.
  light_ = light.get();
  addChild(light, 2);
  gh::Ptr<gh::Sprite> shadow = pictureAt("turkeyBlock/block_1.png", {70, 290}, kBlockScale);
  shadow->setAnchorPoint({0, 0});
  shadow->setOpacity(80);
  shadow->setVisible(false);
  shadow_ = shadow.get();
  // One step above the blocks, so the shadow stays visible over them.
  addChild(shadow, kBlockZ + 1);

  gh::Ptr<gh::Sprite> up = pictureAt("turkeyBlock/game/game_11.png", {275, 790}, 0.78f);
  up->setName("tooth_up");
  toothUp_ = up.get();
  addChild(up, 10);
  gh::Ptr<gh::Sprite> down = pictureAt("turkeyBlock/game/game_12.png", {275, 773}, 0.78f);
  down->setName("tooth_down");
  toothDown_ = down.get();
  addChild(down, 10);

  // The digits are cut from one picture in cells of 50 by 70, starting with '0'.
  gh::Ptr<gh::LabelAtlas> label = gh::LabelAtlas::create("0", kNumbers, 50, 70, '0');
  label->setName("score");
  label->setAnchorPoint({0.5f, 0.5f});
  label->setPosition(gh::kDesignWidth / 2.0f, gh::kDesignHeight - 80.0f);
  label->setScale(0.5f);
  scoreLabel_ = label.get();
  // Under the popups of z-order 10, so their dim covers it.
  addChild(label, 9);
}

void turkeyGameLayer::bindWidgets() {
  // Prop numbers start at 1 to match the widget names. The handler captures the number by value,
  // as it runs long after the loop has ended.
  for (int prop = 1; prop <= 3; ++prop) {
    UIUtils::initButtonClick(layout_, "prop_" + std::to_string(prop),
                             [this, prop](gh::Ref*) { usePropButton(prop); });
    showPropCount(prop);
  }
  UIUtils::initButtonClick(layout_, "get_jewel", [this](gh::Ref*) { jewelLayer(); });
  UIUtils::initButtonClick(layout_, "stop", [this](gh::Ref*) {
    if (gh::Ptr<turkeyPopupLayer> popup = turkeyPopupLayer::create(turkeyPopupLayer::kPause))
      popup->showOn(this, turkeyPopupLayer::kZOrder);
  });
}

void turkeyGameLayer::showTexts() {
  UIUtils::setText(layout_, "level", std::to_string(level_));
  UIUtils::setText(layout_, "aim", std::to_string(getTurkeyScoreByLevel(level_)));
  UIUtils::setText(layout_, "jewel", std::to_string(shownJewels_));
}

// Shows either the count or the plus sign: a count of 0 hides the number and shows the plus, a
// count of 3 does the reverse.
void turkeyGameLayer::showPropCount(int prop) {
  const int count = props_[prop - 1];
  const std::string index = std::to_string(prop);
  UIUtils::setText(layout_, "prop" + index + "_num", std::to_string(count));
  if (gh::Node* number = UIUtils::seekNodeByName(layout_, "prop" + index + "_num"))
    number->setVisible(count > 0);
  if (gh::Node* plus = UIUtils::seekNodeByName(layout_, "prop" + index + "_add"))
    plus->setVisible(count <= 0);
}

// Banner and autoplay start here and are ended in onExit in reverse order, so both last just as
// long as the layer is on stage.
void turkeyGameLayer::onEnter() {
  gh::Layer::onEnter();
  xGetBanner();
  AutoPlay::attach(this, this);
}

void turkeyGameLayer::onExit() {
  AutoPlay::detach(this);
  xCloseBanner();
  gh::Layer::onExit();
}

// --- touches -----------------------------------------------------------------------------------

void turkeyGameLayer::listenForTouches() {
  gh::Ptr<gh::EventListenerTouchOneByOne> listener = gh::EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [this](gh::Touch* touch, gh::Event*) { return onTouchBegan(touch); };
  listener->onTouchMoved = [this](gh::Touch* touch, gh::Event*) { onTouchMoved(touch); };
  listener->onTouchEnded = [this](gh::Touch*, gh::Event*) { onTouchEnded(); };
  // A cancelled touch ends like a lifted finger, so no block stays selected and the shadow and
  // light go out.
  listener->onTouchCancelled = [this](gh::Touch*, gh::Event*) { onTouchEnded(); };
  gh::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
}

void turkeyGameLayer::listenForBackKey() {
  gh::Ptr<gh::EventListenerKeyboard> listener = gh::EventListenerKeyboard::create();
  listener->onKeyReleased = [](gh::KeyCode key, gh::Event*) {
    // Repeated presses are harmless, because turkeyFlow refuses a switch while one is running.
    if (key == gh::KeyCode::Back) turkeyFlow::openHall();
  };
  gh::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
}

// Claims the touch even when the board refuses it; the later move then finds no selected block and
// returns. With a popup open the board is not asked at all.
bool turkeyGameLayer::onTouchBegan(gh::Touch* touch) {
  // The board refuses a slide while it settles, a prop runs or the game is over.
  if (popupOpen() || !board_->touchBegan(touch->getLocation().x, touch->getLocation().y)) return true;
  const gh::turkeyBlock* block = board_->selectedBlock();
  const gh::Vec2 corner = cellCorner(block->row, block->col);
  shadow_->setTexture(blockPicture(block->type(), block->colour));
  // The shadow stays at the cell where the slide began, while the light moves along with the
  // block.
  shadow_->setPosition(corner);
  shadow_->setVisible(true);
  light_->setTexture("turkeyBlock/game/light_" + std::to_string(std::clamp(block->width, 1, 4)) + ".png");
  // Only x follows the block; the light keeps the height it was built with.
  light_->setPositionX(corner.x);
  light_->setVisible(true);
  return true;
}

void turkeyGameLayer::onTouchMoved(gh::Touch* touch) {
  const gh::turkeyBlock* block = board_->selectedBlock();
  if (!block) return;
  // The board decides how far the block goes. Its events then move the sprite, and the light takes
  // the block's column, not the finger's place.
  board_->touchMoved(touch->getLocation().x, touch->getLocation().y);
  processEvents();
  light_->setPositionX(cellCorner(block->row, block->col).x);
}

// Also runs for touches whose press was refused, since onTouchBegan claims them all.
void turkeyGameLayer::onTouchEnded() {
  shadow_->setVisible(false);
  light_->setVisible(false);
  board_->touchEnded();
  processEvents();
}

// A popup counts as open while it is a child of the layer. The gift node stays a child once
// loaded, so there the visibility of its panel decides.
bool turkeyGameLayer::popupOpen() const {
  return getChildByName(turkeyPopupLayer::kName) != nullptr ||
         (giftNode_ && giftNode_->isVisible() &&
          UIUtils::seekNodeByName(giftNode_, "Panel_lingqu")->isVisible());
}

// --- the board's events --------------------------------------------------------------------------

void turkeyGameLayer::update(float dt) {
  if (!board_->pendingWait()) {
    // Without a wait the clock goes back to zero, so the next settle does not inherit time from
    // the last one.
    settleTime_ = 0;
    return;
  }
  // The small tolerance in the loop below lets a wait end in the frame that reaches it, even if
  // the summed frame times fall a hair short.
  settleTime_ += dt;
  // Several short waits may fall in one long frame; each is timed from the end of the one before.
  while (board_->pendingWait() && settleTime_ + 1e-6 >= *board_->pendingWait()) {
    // Taken off before continueSettle, which may set the next wait. With 0.6 s gathered and waits
    // of 0.3 and 0.2, first 0.3 and then 0.1 is left.
    settleTime_ -= *board_->pendingWait();
    board_->continueSettle();
    processEvents();
  }
}

// Takes the queued events and plays them in order. Code that changes the board calls this
// afterwards, or the sprites would lag behind the model.
void turkeyGameLayer::processEvents() {
  for (const turkeyEvent& event : board_->takeEvents()) {
    switch (event.kind) {
      case Kind::BlockAdded:
        // Blocks that arrive while the board is busy fade in; those added at rest are there at
        // once.
        addBlockSprite(event, board_->busy());
        break;
      case Kind::BlockSlid:
        // Zero seconds places the sprite directly, so a dragged block does not trail the finger.
        moveBlockSprite(event, 0);
        break;
      case Kind::BlockRaised:
        // Raises, falls, clears and flashes take their durations from the board's constants, so
        // animation and model share the same numbers.
        moveBlockSprite(event, static_cast<float>(turkeyBoard::kRaiseSeconds));
        break;
      case Kind::BlockFell:
        moveBlockSprite(event, static_cast<float>(turkeyBoard::kFallSeconds));
        break;
      case Kind::BlockCleared:
        clearBlockSprite(event);
        break;
      case Kind::BlockFlashed:
        flashBlockSprite(event);
        break;
      case Kind::Score:
        addScore(event.row, event.col, event.width);
        break;
      case Kind::Combo:
        removeAddupTipsByTag(event.value);
        break;
      case Kind::Sound:
        turkeyMusic::getInstance()->sound(event.sound);
        break;
      case Kind::Teeth:
        touchActionByRow(event.value);
        break;
      case Kind::GameOver:
        if (trukeyReviveNum > 0)
          revive();
        else
          gameOver();
        break;
    }
  }
}

// Skin 2, type 3 and colour 1 give turkeyBlock/block_2/three_1.png. Types outside 1 to 4 are
// clamped, so the name table is not overrun.
std::string turkeyGameLayer::blockPicture(int type, int colour) const {
  // turkeyBlock/block_<skin>/<one|two|three|four>_<colour>.png
  return "turkeyBlock/block_" + std::to_string(skin_) + "/" + kShapeNames[std::clamp(type, 1, 4) - 1] + "_" +
         std::to_string(colour) + ".png";
}

void turkeyGameLayer::addBlockSprite(const turkeyEvent& event, bool fadeIn) {
  gh::Ptr<gh::Sprite> sprite = gh::Sprite::create(blockPicture(event.type, event.colour));
  sprite->setAnchorPoint({0, 0});
  sprite->setPosition(cellCorner(event.row, event.col));
  sprite->setScale(kBlockScale);
  sprite->setName("block");
  sprite->setTag(event.blockId);
  if (event.colour == gh::turkeyBlock::kLightningColour) addFlashEffect(sprite.get(), event.width);
  if (fadeIn) {
    sprite->setOpacity(0);
    sprite->runAction(gh::FadeIn::create(0.3f));
  }
  // Stored as a plain pointer, so the entry has to go before the sprite does; takeSprite sees to
  // that.
  sprites_[event.blockId] = sprite.get();
  addChild(sprite, kBlockZ);
}

void turkeyGameLayer::addFlashEffect(gh::Sprite* sprite, int width) {
  // In the block's own units, so the effect rides along when the block moves.
  for (int i = 0; i < width; ++i) {
    // A child inherits the block's scale of 0.64, so offsets and sizes are divided by it: 30 on
    // screen becomes 46.875 in the block's units.
    const gh::Vec2 at{(29 + kCell * i) / kBlockScale, 30 / kBlockScale};
    addEffect(sprite, "turkeyBlock/effect/newFlash.plist", at, 0.6f / kBlockScale, 11);
    addEffect(sprite, "turkeyBlock/effect/dian.plist", at, 1 / kBlockScale, 12);
  }
}

gh::Sprite* turkeyGameLayer::spriteOf(int blockId) const {
  const auto found = sprites_.find(blockId);
  return found == sprites_.end() ? nullptr : found->second;
}

// Takes hold of the sprite before erasing its entry. The sprite may then fade out on screen, while
// later events for the same id no longer find it.
gh::Ptr<gh::Sprite> turkeyGameLayer::takeSprite(int blockId) {
  gh::Ptr<gh::Sprite> sprite(spriteOf(blockId));
  sprites_.erase(blockId);
  return sprite;
}

void turkeyGameLayer::moveBlockSprite(const turkeyEvent& event, float seconds) {
  gh::Sprite* sprite = spriteOf(event.blockId);
  if (!sprite) return;
  constexpr int kMoveTag = 1;
  // Stops a move still running, or two would pull at the sprite at once. A fade-in carries no such
  // tag and goes on. The target is absolute, so the sprite ends in its cell from wherever it was.
  sprite->stopActionByTag(kMoveTag);
  if (seconds <= 0) {
    sprite->setPosition(cellCorner(event.row, event.col));
    return;
  }
  gh::Action* move = sprite->runAction(gh::MoveTo::create(seconds, cellCorner(event.row, event.col)));
  move->setTag(kMoveTag);
}

void turkeyGameLayer::clearBlockSprite(const turkeyEvent& event) {
  gh::Ptr<gh::Sprite> sprite = takeSprite(event.blockId);
  if (!sprite) return;
  for (int i = 0; i < event.width; ++i)
    addEffect(this, "turkeyBlock/effect/particle_texture.plist",
              {93 + kCell * (event.col + i), 315 + kCell * event.row}, 0.3f, 10);
  // The sprite left the map above, so it can fade and remove itself with no further bookkeeping.
  sprite->runAction(gh::Sequence::create(gh::FadeOut::create(static_cast<float>(turkeyBoard::kClearSeconds)),
                                         gh::RemoveSelf::create()));
}

void turkeyGameLayer::flashBlockSprite(const turkeyEvent& event) {
  gh::Ptr<gh::Sprite> sprite = takeSprite(event.blockId);
  if (!sprite) return;
  // A block of the lightning colour got its effect when its sprite was added or recoloured, so a
  // second one is not laid over it.
  if (event.colour != gh::turkeyBlock::kLightningColour) addFlashEffect(sprite.get(), event.width);
  sprite->runAction(gh::Sequence::create(
      gh::DelayTime::create(static_cast<float>(turkeyBoard::kFlashSeconds)), gh::RemoveSelf::create()));
}

// --- score, aims and tips ------------------------------------------------------------------------

void turkeyGameLayer::addScore(int row, int col, int width) {
  // One point per cell: a block of width 3 adds 3. The score counts at once, and updataTime brings
  // the label after it.
  score_ += width;
  gh::Ptr<gh::LabelAtlas> points = gh::LabelAtlas::create(std::to_string(width), kNumbers, 50, 70, '0');
  points->setScale(0.5f);
  points->setPosition(kCell * width + kCell * col + 43, kCell * row + 315);
  points->runAction(gh::Sequence::create(gh::MoveBy::create(1.0f, {0, 20}), gh::RemoveSelf::create()));
  addChild(points, 12);
}

void turkeyGameLayer::updataTime() {
  // Runs on the 0.05 s tick and moves each counter by at most one step.
  if (shownScore_ < score_) {
    ++shownScore_;
    scoreLabel_->setString(std::to_string(shownScore_));
    const int aim = getTurkeyScoreByLevel(level_);
    // The equality test relies on the step of one: the shown score hits the aim exactly, even when
    // a big clear took the real score well past it.
    if (shownScore_ == aim) {
      turkeyMusic::getInstance()->sound("turkeyBlock/music/guoguan.mp3");
      // The popup is opened before the level goes up, since it picks its form by the level just
      // passed.
      openPassPopup(aim);
      ++level_;
      // The board is told the new level as well, so model and screen agree on it.
      board_->setLevel(level_);
      showTexts();
    }
  }
  // Counts down only. A purchase of 60 jewels runs off in 60 ticks, about 3 seconds; a rise is
  // shown by the gift panel's callback instead.
  if (Wallet::shared().count(rk::kJewels) < shownJewels_) {
    --shownJewels_;
    UIUtils::setText(layout_, "jewel", std::to_string(shownJewels_));
  }
}

void turkeyGameLayer::openPassPopup(int aim) {
  gh::Ptr<turkeyPopupLayer> popup = turkeyPopupLayer::create(0);
  if (!popup) return;
  // Odd levels get pass_2, even ones pass_1.
  if (level_ % 2 == 1)
    popup->pass_2(aim, score_);
  else
    popup->pass_1(aim, score_);
  popup->showOn(this, turkeyPopupLayer::kZOrder);
}

// Shows praise for a combo: 2 picks the first tip, 3 the second, 4 and more the third. Below 2
// nothing appears.
void turkeyGameLayer::removeAddupTipsByTag(int combo) {
  if (combo < 2) return;
  static constexpr const char* kTips[][2] = {
      {"turkeyBlock/game/tips_1.png", "turkeyBlock/music/zhenbang.mp3"},
      {"turkeyBlock/game/tips_2.png", "turkeyBlock/music/great.mp3"},
      {"turkeyBlock/game/tips_3.png", "turkeyBlock/music/unbelievable.mp3"}};
  const auto& tip = kTips[std::min(combo, 4) - 2];
  gh::Ptr<gh::Sprite> picture = pictureAt(tip[0], {270, 500}, 0.75f);
  // The four moves cancel out, so the picture bobs in place for 0.8 s and then removes itself.
  auto bob = [](float dy) { return gh::MoveBy::create(0.2f, {0, dy}); };
  picture->runAction(gh::Sequence::create(bob(10), bob(-10), bob(10), bob(-10), gh::RemoveSelf::create()));
  addChild(picture, 10);
  turkeyMusic::getInstance()->sound(tip[1]);
}

void turkeyGameLayer::touchActionByRow(int row) {
  // A chomp stopped halfway may leave the other pictures on the teeth, so both are put back before
  // the row is looked at. Below row 5 they stay at rest, at 5 they chomp once, and from 6 on they
  // go on chomping until the next call.
  toothUp_->stopAllActions();
  toothDown_->stopAllActions();
  toothUp_->setTexture("turkeyBlock/game/game_11.png");
  toothDown_->setTexture("turkeyBlock/game/game_12.png");
  if (row < 5) return;
  // A two-second cycle: wait, change both pictures, wait, change back. It runs on the upper tooth
  // alone but drives the lower one too, which keeps them together.
  auto chomp = [this] {
    return gh::Sequence::create(gh::DelayTime::create(1.0f), gh::CallFunc::create([this] {
                                  toothUp_->setTexture("turkeyBlock/game/game_13.png");
                                  toothDown_->setTexture("turkeyBlock/game/game_14.png");
                                }),
                                gh::DelayTime::create(1.0f), gh::CallFunc::create([this] {
                                  toothUp_->setTexture("turkeyBlock/game/game_11.png");
                                  toothDown_->setTexture("turkeyBlock/game/game_12.png");
                                }));
  };
  if (row == 5)
    toothUp_->runAction(chomp());
  else
    toothUp_->runAction(gh::RepeatForever::create(chomp()));
}

// --- props ---------------------------------------------------------------------------------------

bool turkeyGameLayer::propCanStart() const {
  // Only on a board at rest: a prop pressed during a settle or another prop is ignored, unspent.
  return !board_->busy() && !board_->propActive() && !board_->gameOver() && !board_->pendingWait();
}

void turkeyGameLayer::usePropButton(int prop) {
  if (!propCanStart()) return;
  // A reference into props_, so the new count set below is the one showPropCount reads.
  int& count = props_[prop - 1];
  if (count < 1) {
    propUnenough(prop);
    return;
  }
  // Tested before the spend, so an empty board costs no prop. flashProp also needs at least one
  // block, as it takes a remainder by their number.
  if (prop == kFlash && board_->blocks().empty()) return;
  Wallet wallet = Wallet::shared();
  wallet.spend(kPropKeys[prop - 1], 1);
  count = wallet.count(kPropKeys[prop - 1]);
  showPropCount(prop);
  // Marks the prop active before its animation starts; until endProp, propCanStart refuses
  // another.
  startProp();
  if (prop == kFlash)
    flashProp();
  else if (prop == kColour)
    colorProp();
  else
    hammerProp();
}

void turkeyGameLayer::startProp() { board_->setPropActive(true); }

// Closes what startProp opened. The map data is refreshed first, as the prop has changed the
// blocks; then the board is marked busy and handed to manageRoleAction, and processEvents shows
// what came of it.
void turkeyGameLayer::endProp() {
  board_->updateMapData();
  board_->setPropActive(false);
  board_->setBusy(true);
  board_->manageRoleAction();
  processEvents();
}

void turkeyGameLayer::flashProp() {
  const std::vector<gh::turkeyBlock>& blocks = board_->blocks();
  // Copied by value, since the callback below uses the block a second later, when the reference
  // into the board's list may no longer fit.
  const gh::turkeyBlock chosen = blocks[static_cast<size_t>(gh::Random::instance().next()) % blocks.size()];
  selectFlashBlock(chosen.id);

  gh::Ptr<gh::Sprite> flash = pictureAt("turkeyBlock/game/flash.png", {237, 186.75f}, 0.1f);
  addEffect(flash.get(), "turkeyBlock/effect/newFlash.plist", {50, 50}, 0.6f, 11);
  addEffect(flash.get(), "turkeyBlock/effect/dian.plist", {50, 50}, 1.0f, 12);
  const gh::Vec2 target{102 + kCell * chosen.col, 315 + kCell * chosen.row};
  // The bolt flies for 1 s, strikes, and the prop ends 1.5 s later. It is hidden and not removed
  // on impact, because the rest of the sequence still has to run on it.
  flash->runAction(gh::Sequence::create(
      gh::Spawn::create(gh::MoveTo::create(1.0f, target), gh::ScaleTo::create(1.0f, 0.75f)),
      gh::Hide::create(), gh::CallFunc::create([this, chosen] {
        board_->lightningBlock(chosen.row, chosen.col, chosen.type());
        processEvents();
      }),
      gh::DelayTime::create(1.5f), gh::CallFunc::create([this] { endProp(); }), gh::RemoveSelf::create()));
  addChild(flash, 10);
  turkeyMusic::getInstance()->sound("turkeyBlock/music/flash.mp3");
}

void turkeyGameLayer::selectFlashBlock(int blockId) {
  // The model changes colour at once, while the picture waits for the bolt.
  board_->setBlockColour(blockId, gh::turkeyBlock::kLightningColour);
  const gh::turkeyBlock* block = board_->findBlock(blockId);
  gh::Sprite* sprite = spriteOf(blockId);
  if (!block || !sprite) return;
  const int type = block->type();
  const int width = block->width;
  // The delay equals the bolt's flight of 1 s. The action runs on the sprite itself, so the
  // captured pointer is valid when the callback comes.
  sprite->runAction(
      gh::Sequence::create(gh::DelayTime::create(1.0f), gh::CallFunc::create([this, sprite, type, width] {
                             sprite->setTexture(blockPicture(type, gh::turkeyBlock::kLightningColour));
                             addFlashEffect(sprite, width);
                           })));
}

void turkeyGameLayer::colorProp() {
  gh::Ptr<gh::Sprite> picture = pictureAt("turkeyBlock/game/color.png", {325.5f, 188.25f}, 0.75f);
  addEffect(picture.get(), "turkeyBlock/effect/star.plist", {10, 50}, 0.6f, 11);
  // The picture spins to the middle in 2 s and is hidden. The 0.8 s pause then covers the four
  // pulses of 0.2 s in removeSelectColor before the prop ends.
  picture->runAction(gh::Sequence::create(
      gh::Spawn::create(gh::RotateBy::create(2.0f, 360), gh::MoveTo::create(2.0f, {270, 520})),
      gh::Hide::create(), gh::CallFunc::create([this] { removeSelectColor(); }), gh::DelayTime::create(0.8f),
      gh::CallFunc::create([this] { endProp(); }), gh::RemoveSelf::create()));
  addChild(picture, 10);
  turkeyMusic::getInstance()->sound("turkeyBlock/music/color.mp3");
}

void turkeyGameLayer::removeSelectColor() {
  // Counts blocks, not cells, and leaves out colours beyond 0 to 4. Counts of 2, 4, 4, 0 and 1
  // pick colour 1.
  std::array<int, 5> counts{};
  for (const gh::turkeyBlock& block : board_->blocks())
    if (block.colour >= 0 && block.colour < 5) ++counts[block.colour];
  // The first of the largest counts: the lowest colour wins a tie.
  const int colour = static_cast<int>(std::max_element(counts.begin(), counts.end()) - counts.begin());
  // Copies, because removeBlock changes the list that blocks() refers to.
  std::vector<gh::turkeyBlock> chosen;
  for (const gh::turkeyBlock& block : board_->blocks())
    if (block.colour == colour) chosen.push_back(block);
  for (const gh::turkeyBlock& block : chosen) {
    // The points are added here by hand, and the sprite is taken out of the map here as well.
    addScore(block.row, block.col, block.width);
    board_->removeBlock(block.id);
    gh::Ptr<gh::Sprite> sprite = takeSprite(block.id);
    if (!sprite) continue;
    auto pulse = [](float by) { return gh::ScaleBy::create(0.2f, by); };
    sprite->runAction(gh::Sequence::create(pulse(1.05f), pulse(0.95f), pulse(1.05f), pulse(0.95f),
                                           gh::RemoveSelf::create()));
  }
}

void turkeyGameLayer::hammerProp() {
  gh::Ptr<gh::Sprite> hammer = pictureAt("turkeyBlock/game/hammer.png", {416.25f, 188.25f}, 0.75f);
  auto rock = [](float degrees) { return gh::RotateTo::create(0.2f, degrees); };
  // The hammer flies for 1 s, swings for 0.8 s and pauses 0.1 s, so the blocks break after 1.9 s.
  // The prop ends another 0.8 s later.
  hammer->runAction(gh::Sequence::create(
      gh::Spawn::create(gh::MoveTo::create(1.0f, {270, 520}), gh::ScaleTo::create(1.0f, 1.5f)),
      gh::CallFunc::create([] { turkeyMusic::getInstance()->sound("turkeyBlock/music/hammer.mp3"); }),
      rock(-30), rock(30), rock(-30), rock(30), gh::DelayTime::create(0.1f), gh::Hide::create(),
      gh::CallFunc::create([this] { hammerChangeBlock(); }), gh::DelayTime::create(0.8f),
      gh::CallFunc::create([this] {
        removeArr();
        endProp();
      }),
      gh::RemoveSelf::create()));
  addChild(hammer, 10);
}

void turkeyGameLayer::hammerChangeBlock() {
  const std::vector<gh::turkeyBlock>& blocks = board_->blocks();
  const bool anyFour =
      std::any_of(blocks.begin(), blocks.end(), [](const auto& block) { return block.type() == 4; });
  // While some block has type 4, blocks of width 3 and up are broken; otherwise those of width 2
  // and up.
  const int narrowest = anyFour ? 3 : 2;
  std::vector<gh::turkeyBlock> chosen;
  for (const gh::turkeyBlock& block : blocks)
    if (block.width >= narrowest && broken_.size() + chosen.size() < kMostBroken) chosen.push_back(block);
  for (const gh::turkeyBlock& block : chosen) {
    // Recorded before the removal, since the new blocks are built from these records once the old
    // ones are gone.
    broken_.push_back({block.row, block.col, block.width, block.colour});
    board_->removeBlock(block.id);
    if (gh::Ptr<gh::Sprite> sprite = takeSprite(block.id)) sprite->removeFromParent();
  }
  // Each broken cell becomes the one-cell block that pattern 0 holds at that column.
  const gh::turkeyLevel& cells = gh::turkeyLevel::s_levelVec.front();
  for (const BrokenBlock& record : broken_) {
    // A block of width 3 at column 2 becomes up to three blocks, at columns 2, 3 and 4, in its own
    // row and colour.
    for (int i = 0; i < record.width; ++i) {
      const auto at = std::find(cells.cols().begin(), cells.cols().end(), record.col + i);
      // A column that the pattern does not hold gets no new block.
      if (at == cells.cols().end()) continue;
      const size_t entry = static_cast<size_t>(at - cells.cols().begin());
      if (entry < cells.entryCount())
        board_->addBlock(cells.roleIds()[entry], record.row, record.col + i, record.colour);
    }
  }
  board_->updateMapData();
  // Gives the new one-cell blocks their sprites.
  processEvents();
}

// Needed before the next hammer, which would otherwise turn the old records into blocks again.
void turkeyGameLayer::removeArr() { broken_.clear(); }

// Offers to buy more of a prop that has run out.
void turkeyGameLayer::propUnenough(int prop) {
  gh::Ptr<turkeyPopupLayer> popup = turkeyPopupLayer::create(0);
  if (!popup) return;
  const std::string panel = kPropPanels[prop - 1];
  popup->showPanel(panel);
  // The handlers hold a plain pointer; a counted one, stored in the dialog's own buttons, would
  // keep the dialog alive.
  turkeyPopupLayer* dialog = popup.get();
  UIUtils::initButtonClick(dialog, panel + "_close", [dialog](gh::Ref*) { dialog->removeFromParent(); });
  UIUtils::initButtonClick(dialog, panel + "_use", [this, dialog, prop, panel](gh::Ref*) {
    Wallet wallet = Wallet::shared();
    {
      // The change spans both the payment and the goods, and ends before the new count is read.
      const Wallet::Change change(wallet);
      // The hammer, prop 3, costs 120 jewels for three pieces. Without enough jewels nothing is
      // added and the dialog stays open. The jewel label is left to updataTime, which counts it
      // down.
      if (!wallet.spend(rk::kJewels, kPropPrices[prop - 1])) {
        dialog->riseText(panel + "_text", 60);
        return;
      }
      wallet.add(kPropKeys[prop - 1], kPropsBought);
    }
    props_[prop - 1] = wallet.count(kPropKeys[prop - 1]);
    showPropCount(prop);
    dialog->removeFromParent();
  });
  popup->showOn(this, 10);
}

// --- the gift, the revive and the end ------------------------------------------------------------

void turkeyGameLayer::jewelLayer() {
  // Loaded at the first request and kept afterwards; later calls just show the panel again.
  if (!giftNode_) {
    gh::Ptr<gh::ui::Widget> node = gh::ui::LayoutLoader::load(turkeyHallScene::kLayoutFile);
    if (!node) return;
    node->setScale(kLayoutScale);
    giftNode_ = node.get();
    addChild(node, 10);
    // The layout is the hall's own, so its main panel is hidden to leave the gift panel alone over
    // the game.
    if (gh::Node* hall = UIUtils::seekNodeByName(giftNode_, "Panel_1")) hall->setVisible(false);
    turkeyHallScene::bindGiftPanel(giftNode_, [this] {
      // Set directly from the wallet, because the tick in updataTime does not count upwards.
      shownJewels_ = Wallet::shared().count(rk::kJewels);
      UIUtils::setText(layout_, "jewel", std::to_string(shownJewels_));
    });
  }
  if (gh::Node* panel = UIUtils::seekNodeByName(giftNode_, "Panel_lingqu")) panel->setVisible(true);
}

void turkeyGameLayer::revive() {
  gh::Ptr<turkeyPopupLayer> popup = turkeyPopupLayer::create(0);
  if (!popup) {
    // Without a dialog nobody could answer, so the game ends as if the revive had been declined.
    gameOver();
    return;
  }
  popup->showPanel("revive");
  turkeyPopupLayer* dialog = popup.get();
  // Shared by both ways to revive: the jewel button gets here after a successful payment, the
  // other right after calling xGetNative.
  auto revived = [this, dialog] {
    --trukeyReviveNum;
    dialog->removeFromParent();
    reviveGame();
  };
  UIUtils::initButtonClick(dialog, "revive_use", [dialog, revived](gh::Ref*) {
    if (!Wallet::shared().spend(rk::kJewels, kReviveJewels)) {
      dialog->riseText("revive_text", 60);
      return;
    }
    revived();
  });
  UIUtils::initButtonClick(dialog, "revive_shiping", [revived](gh::Ref*) {
    xGetNative();
    revived();
  });
  auto declined = [this, dialog] {
    dialog->removeFromParent();
    gameOver();
  };
  UIUtils::initButtonClick(dialog, "revive_close", [declined](gh::Ref*) { declined(); });
  // The back action does the same as the close button, so leaving the dialog that way ends the
  // game too.
  dialog->setBackAction(declined);
  popup->showOn(this, 10);
}

void turkeyGameLayer::reviveGame() {
  // Clears the five lowest rows and lets the board settle again. Scoring is off during the removal
  // alone, so the rows given away bring no points while clears in the settle afterwards can.
  board_->setGameOver(false);
  board_->setNoScore(true);
  for (int row = 0; row < 5; ++row) board_->removeRoleSpriteVecByRow(row);
  board_->updateMapData();
  board_->setNoScore(false);
  board_->setBusy(true);
  board_->manageRoleAction();
  processEvents();
}

void turkeyGameLayer::gameOver() {
  // The steps begin after 0.2 s, and nine intervals of 0.35 s put the last at 3.35 s, ahead of the
  // closing sound at 3.5 s and the popup at 3.7 s.
  schedule([this](float) { gameOverAction(); }, 0.35f, 9, 0.2f, "gameOverAction");
  scheduleOnce([](float) { turkeyMusic::getInstance()->sound("turkeyBlock/music/eat_end.mp3"); }, 3.5f,
               "eatEnd");
  scheduleOnce(
      [this](float) {
        turkeyMusic::getInstance()->sound("turkeyBlock/music/over.mp3");
        if (gh::Ptr<turkeyPopupLayer> popup = turkeyPopupLayer::create(0)) {
          popup->gameOver(getTurkeyScoreByLevel(level_), score_);
          popup->showOn(this, turkeyPopupLayer::kZOrder);
        }
      },
      3.7f, "overPopup");
}

// Eats one row per call, from eatRow_ downwards; below row 0 further calls do nothing.
void turkeyGameLayer::gameOverAction() {
  if (eatRow_ < 0) return;
  std::vector<gh::turkeyBlock> eaten;
  for (const gh::turkeyBlock& block : board_->blocks())
    if (block.row == eatRow_) eaten.push_back(block);
  // Lowered whether or not the row held blocks, so an empty row uses up a step as well.
  --eatRow_;
  for (const gh::turkeyBlock& block : eaten) {
    board_->removeBlock(block.id);
    turkeyMusic::getInstance()->sound("turkeyBlock/music/eating.mp3");
    gh::Ptr<gh::Sprite> sprite = takeSprite(block.id);
    if (!sprite) continue;
    // Ends a move or fade still running, which would work against the flight to the mouth.
    sprite->stopAllActions();
    sprite->runAction(gh::Sequence::create(
        gh::Spawn::create(gh::ScaleBy::create(0.3f, 0.3f), gh::MoveTo::create(0.3f, kMouth)),
        gh::RemoveSelf::create()));
  }
}

// --- autoplay ------------------------------------------------------------------------------------

void turkeyGameLayer::chooseInputs(std::vector<AutoPlayInput>& inputs) {
  // The bot gets the board as const and answers with touches alone, so its moves are bound by the
  // same checks as a player's.
  autoPlayer_.choose(*board_, this, inputs);
}

/*
 * Runs one level of the sliding puzzle on screen. Touches and arrow keys both become a begin and
 * an end point for the puzzle model, whose move report goes to applyMove(), which updates the
 * steps, tiles, sound and colours. init() builds the board and labels without a puzzle;
 * createGrid() must then succeed before swipes or the clock have any effect. A solve stops the
 * clock and stores the time at once, and after a delay gameOver() opens the next level and shows
 * the win dialog. The settings store is reached through short-lived HRRecords objects.
 */
#include "games/slide/screens/HRGameLayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "bridge/JavaBridge.h"
#include "games/slide/HRLevelReader.h"
#include "games/slide/HRRecords.h"
#include "games/slide/screens/HRFlow.h"
#include "games/slide/screens/HRGameScene.h"
#include "games/slide/screens/HRVisibleRect.h"
#include "games/slide/screens/HRWinLayer.h"
#include "kit/DigitCounter.h"
#include "kit/UIUtils.h"
#include "platform/Audio.h"
#include "platform/CompositeActions.h"
#include "platform/Director.h"
#include "platform/EventListenerKeyboard.h"
#include "platform/EventListenerTouchOneByOne.h"
#include "platform/FileUtils.h"
#include "platform/InstantActions.h"
#include "platform/IntervalActions.h"
#include "platform/Label.h"
#include "platform/LayerColor.h"
#include "platform/SettingsStore.h"
#include "platform/ui/Button.h"

// A plain pointer that owns nothing. HRGameScene::init() sets it, and both HRGameScene::clear()
// and the layer's destructor reset it.
HRGameLayer* HrGameLayer = nullptr;

namespace {
constexpr gh::Color3B kHomeColor{246, 205, 41};
constexpr gh::Color3B kAwayColor{255, 255, 255};
constexpr float kBoardMargin = 50;
constexpr float kLabelScale = 0.75f;
constexpr float kWideClockScale = 0.5f;
constexpr int kWinLayerZ = 10;
constexpr float kDigitWidth = 22;
constexpr float kDigitInk = 16;  // the digits' height inside the 30-unit glyph
constexpr float kDigitsHeight = 0.4f;
constexpr float kDigitsWidth = 0.8f;
constexpr float kLargestNumberScale = 3;
constexpr const char* kLargeDigitFont = "1-9_large.png";  // the plain sheet, three times as large
constexpr float kLargeDigitFactor = 3;
constexpr int kLargeDigitWidth = 66;
constexpr int kLargeDigitHeight = 90;
constexpr float kCaptionGap = 36;  // from a figure's digits back to its caption's centre
// The unit "s" after a figure starts at its point, with its letter on the digits' base line.
constexpr gh::Vec2 kUnitAnchor{0, 0.2f};

// The tile numbers' scale: the digits stand about 0.4 of the tile high, the widest number takes at
// most 0.8 of its width; half steps up to three keep the nearest-pixel drawing even.
float numberScale(int n, float cell) {
  // The highest number on the board decides for all tiles, so they share one scale. With n = 4 and
  // a cell of 100, the widest is "15", two digits: the height allows 0.4 * 100 / 16 = 2.5, the
  // width 0.8 * 100 / 44 = 1.81, so fit is 1.81 and the result floor(3.63) / 2 = 1.5. A fit below
  // 1 is returned unrounded, since rounding down to a half step could bring it to 0.
  const int widest = static_cast<int>(std::to_string(n * n - 1).size());
  const float fit = std::min(kDigitsHeight * cell / kDigitInk, kDigitsWidth * cell / (kDigitWidth * widest));
  return fit < 1 ? fit : std::min(kLargestNumberScale, std::floor(2 * fit) / 2);
}

// Digits are drawn from a sheet at least as large as they show, never scaled up: above the plain
// sheet's size the label takes the large sheet, scaled down to the same size.
void showNumberAt(gh::LabelAtlas& label, float scale) {
  // A scale of 1.5 becomes 0.5 on the large sheet: 66 * 0.5 = 33 units per digit, the same as 22 *
  // 1.5 on the plain one.
  if (scale > 1) {
    label.setSheet(kLargeDigitFont, kLargeDigitWidth, kLargeDigitHeight, '0');
    scale /= kLargeDigitFactor;
  }
  label.setScale(scale);
}
}  // namespace

gh::Ptr<HRGameLayer> HRGameLayer::create() {
  gh::Ptr<HRGameLayer> layer = gh::make<HRGameLayer>();
  return layer->init() ? layer : nullptr;
}

HRGameLayer::~HRGameLayer() {
  // The comparison matters when an old layer is destroyed after a new one has registered itself;
  // an unconditional reset would then wipe the new layer's pointer.
  if (HrGameLayer == this) HrGameLayer = nullptr;
}

bool HRGameLayer::init() {
  setName(kName);
  n_ = gh::HRRecords(gh::SettingsStore::instance()).chosenSize();
  // side_ / n_ and the board built below depend on a valid size, so a bad one ends the setup here
  // and create() returns null.
  if (!gh::HRGrid::isValidSize(n_)) return false;
  side_ = HRVisibleRect::getVisibleRect().width - kBoardMargin;
  cell_ = side_ / n_;
  buildBoard();
  buildLabels();
  listenForTouches();
  listenForArrowKeys();
  // The timer starts before a puzzle exists; updataTime() returns early until createGrid() has
  // made one. The key is the one solved() uses to stop it.
  schedule([this](float) { updataTime(); }, 1.0f, "updataTime");
  return true;
}

void HRGameLayer::buildBoard() {
  addChild(gh::LayerColor::create({255, 255, 255, 255}, side_, side_));
  // Items are appended in number order, so items_[k] is the tile showing k and items_[0] the empty
  // square. placeTiles(), slideTiles() and checkOut() index by number and rely on this. Only raw
  // pointers are kept here; addChild() takes the owning one.
  for (int number = 0; number < n_ * n_; ++number) {
    gh::Ptr<HRGridItem> item = HRGridItem::createItem(cell_);
    item->setNum(number);
    showNumberAt(*item->getLabel(), numberScale(n_, cell_));
    items_.push_back(item.get());
    addChild(item, number == 0 ? 0 : 1);  // tiles slide over the empty square
  }
}

void HRGameLayer::buildLabels() {
  const gh::Rect visible = HRVisibleRect::getVisibleRect();
  buildClock({visible.width / 2 - 110, 0.75f * visible.height - 155});
  buildBestTime({0.75f * visible.width + 30, 0.75f * visible.height - 168});
  buildSteps({visible.width / 2 - 160, -50});
  buildBackButton({visible.width / 4 - 50, 0.75f * visible.height - 50});
}

// A backing with its caption on the left, behind a figure whose digits start at AT.
void HRGameLayer::addBacking(const char* backing, const char* caption, gh::Vec2 at, gh::Vec2 centre) {
  gh::Ptr<gh::Sprite> back = gh::Sprite::create(backing);
  back->setPosition(at.x + centre.x, at.y + centre.y);
  addChild(back);
  gh::Ptr<gh::Sprite> words = gh::Sprite::create(caption);
  words->setPosition(at.x - kCaptionGap, at.y + centre.y);
  addChild(words);
}

void HRGameLayer::buildClock(gh::Vec2 at) {
  addBacking("game/time_bg.png", "game/time_caption.png", at, {20, 22});
  gh::Ptr<gh::LabelAtlas> clock = gh::LabelAtlas::create("0", "game/time_num.png", 46, 59, '0');
  clock->setName(kClockName);
  clock->setScale(kLabelScale);
  clock->setPosition(at);
  clock_ = clock.get();
  addChild(clock);
  gh::Ptr<gh::Sprite> unit = gh::Sprite::create("game/s.png");
  unit->setAnchorPoint({0, 0});  // stands on the clock's base line, right of its digits
  unit->setScale(kLabelScale);
  unit->setPosition(at.x + 70, at.y);
  clockUnit_ = unit.get();
  addChild(unit);
}

void HRGameLayer::buildBestTime(gh::Vec2 at) {
  addBacking("game/best_bg.png", "game/best_caption.png", at, {2, 11});
  gh::Ptr<gh::LabelAtlas> best = gh::LabelAtlas::create("0", "game/score_num.png", 23, 30, '0');
  best->setName(kBestTimeName);
  best->setScale(kLabelScale);
  best->setPosition(at);
  bestLabel_ = best.get();
  addChild(best);
  gh::Ptr<gh::Label> seconds = gh::Label::createWithSystemFont("s", "", 30);
  seconds->setTextColor({246, 205, 41, 255});
  seconds->setAnchorPoint(kUnitAnchor);
  seconds->setScale(kLabelScale);  // as small as its digits
  seconds->setPosition(at.x + 40, at.y + 3);
  addChild(seconds);
}

void HRGameLayer::buildSteps(gh::Vec2 at) {
  addBacking("game/step_bg.png", "game/step_caption.png", at, {15, 14});
  gh::Ptr<gh::LabelAtlas> steps = gh::LabelAtlas::create("0", "game/step_num.png", 29, 38, '0');
  steps->setName(kStepsName);
  steps->setScale(kLabelScale);
  steps->setPosition(at);
  stepsLabel_ = steps.get();
  addChild(steps);
}

void HRGameLayer::buildBackButton(gh::Vec2 at) {
  gh::Ptr<gh::ui::Button> back = gh::ui::Button::create("game/back.png", "game/back_1.png");
  back->setName(kBackName);
  back->setScale(kLabelScale);
  back->setPosition(at);
  back->addClickEventListener([](gh::ui::Widget*) { HRFlow::openMap(); });
  addChild(back);
}

void HRGameLayer::listenForTouches() {
  gh::Ptr<gh::EventListenerTouchOneByOne> listener = gh::EventListenerTouchOneByOne::create();
  // Testing takesSwipes() first also guards puzzle_, which is null until createGrid() succeeds.
  listener->onTouchBegan = [this](gh::Touch* touch, gh::Event*) {
    return takesSwipes() && puzzle_->touchBegan(touch->getLocation());
  };
  listener->onTouchEnded = [this](gh::Touch* touch, gh::Event*) {
    applyMove(puzzle_->touchEnded(touch->getLocation()));
  };
  gh::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
}

void HRGameLayer::listenForArrowKeys() {
  gh::Ptr<gh::EventListenerKeyboard> listener = gh::EventListenerKeyboard::create();
  listener->onKeyPressed = [this](gh::KeyCode key, gh::Event*) {
    if (key == gh::KeyCode::Left) slideByKey(gh::HRSlide::kLeft);
    if (key == gh::KeyCode::Right) slideByKey(gh::HRSlide::kRight);
    if (key == gh::KeyCode::Up) slideByKey(gh::HRSlide::kUp);
    if (key == gh::KeyCode::Down) slideByKey(gh::HRSlide::kDown);
  };
  gh::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
}

bool HRGameLayer::takesSwipes() const {
  // The order counts: puzzle_ is tested before it is used. sliding_ keeps a second swipe from
  // starting while tiles are still on their way, and the quit dialog's flag keeps the board still
  // beneath it.
  return puzzle_ && !sliding_ && !puzzle_->isSolved() && !HRGameScene::isEscCouncilOpen();
}

gh::Vec2 HRGameLayer::cellCentre(gh::HRCell cell) const {
  // The result is in screen coordinates, as touch points are, so the board's offset is added; tile
  // positions leave it out. With a cell of 100, column 2 and row 1 give (25 + 250, 220 + 150) =
  // (275, 370). Rows count upwards from the bottom.
  return {kBoardX + (cell.column + 0.5f) * cell_, kBoardY + (cell.row + 0.5f) * cell_};
}

// An arrow key is the short swipe a finger would make on the tile next to the empty cell; at the
// edge, where there is no such tile, the swipe starts on the empty cell and moves nothing.
void HRGameLayer::slideByKey(gh::HRSlide slide) {
  if (!takesSwipes()) return;
  const gh::HRGrid& grid = puzzle_->grid();
  const gh::HRCell empty = grid.emptyCell();
  gh::HRCell tile = empty;
  gh::Vec2 direction;
  // The tile that moves lies on the side opposite to the slide: for a slide to the left it is the
  // one right of the empty cell. Since rows grow upwards, kUp takes the tile one row lower.
  switch (slide) {
    case gh::HRSlide::kLeft:
      tile.column += 1;
      direction = {-1, 0};
      break;
    case gh::HRSlide::kRight:
      tile.column -= 1;
      direction = {1, 0};
      break;
    case gh::HRSlide::kUp:
      tile.row -= 1;
      direction = {0, 1};
      break;
    case gh::HRSlide::kDown:
      tile.row += 1;
      direction = {0, -1};
      break;
  }
  if (grid.number(tile) < 0) tile = empty;
  const gh::Vec2 start = cellCentre(tile);
  // The swipe is half a cell long, so it runs from the tile's centre to its edge, whatever the
  // grid size.
  const gh::Vec2 end{start.x + direction.x * cell_ / 2, start.y + direction.y * cell_ / 2};
  if (puzzle_->touchBegan(start)) applyMove(puzzle_->touchEnded(end));
}

// puzzle_ is replaced only after the level has been read, so a failed read leaves the layer as it
// was and the caller can drop it.
bool HRGameLayer::createGrid(int level) {
  gh::HRGrid grid(n_);
  if (gh::HRLevelReader(gh::FileUtils::instance()).createGrid(n_, level, grid) != gh::HRLevelStatus::kOk)
    return false;
  level_ = level;
  puzzle_ = std::make_unique<gh::HRPuzzle>(grid, gh::Vec2{kBoardX, kBoardY}, side_);
  // Read once per level and kept, because udMintime() hands this value to the records as the time
  // to beat.
  bestTime_ = gh::HRRecords(gh::SettingsStore::instance()).bestTime(n_, level);
  DigitCounter::set(bestLabel_, bestTime_);
  if (bestTime_ >= kWideClockSeconds) bestLabel_->setScale(kWideClockScale);  // three digits fit too
  placeTiles();
  checkOut();
  return true;
}

void HRGameLayer::placeTiles() {
  const gh::HRGrid& grid = puzzle_->grid();
  for (int column = 0; column < n_; ++column) {
    for (int row = 0; row < n_; ++row) {
      // Tiles are anchored at their bottom-left corner and placed relative to this layer, so
      // column 2, row 1 with a cell of 100 is simply (200, 100).
      items_[grid.number({column, row})]->setPosition(column * cell_, row * cell_);
    }
  }
}

// The model has already moved when the report arrives; this only brings the screen in line. An
// unhandled swipe changes nothing, not even handledSwipes_. The colours come last and are read
// from the new grid, so tiles take their home colour as the slide starts.
void HRGameLayer::applyMove(const gh::HRMoveReport& report) {
  if (!report.handled) return;
  ++handledSwipes_;
  if (report.stepCounted) DigitCounter::set(stepsLabel_, report.steps);
  slideTiles(report.moves);
  if (report.sound) gh::Audio::engine().playEffect(report.sound);
  if (report.solved) solved();
  checkOut();
}

void HRGameLayer::slideTiles(const std::vector<gh::HRTileMove>& moves) {
  if (moves.empty()) return;
  for (const gh::HRTileMove& move : moves) {
    // The target is absolute, taken from the cell the model gives, so rounding cannot add up over
    // many moves.
    items_[move.number]->runAction(
        gh::MoveTo::create(kSlideSeconds, {move.to.column * cell_, move.to.row * cell_}));
  }
  const gh::HRCell empty = puzzle_->grid().emptyCell();
  // The empty square jumps to its new cell at once; its lower z order lets the tiles slide over
  // it.
  items_[0]->setPosition(empty.column * cell_, empty.row * cell_);
  // Set only when something moves, after the early return for an empty list. The timer that clears
  // it lasts as long as the slide, 0.12 s.
  sliding_ = true;
  scheduleOnce([this](float) { sliding_ = false; }, kSlideSeconds, "slideDone");
}

void HRGameLayer::checkOut() {
  const gh::HRGrid& grid = puzzle_->grid();
  for (int column = 0; column < n_; ++column) {
    for (int row = 0; row < n_; ++row) {
      const gh::HRCell cell{column, row};
      items_[grid.number(cell)]->getLabel()->setColor(grid.isAtHome(cell) ? kHomeColor : kAwayColor);
    }
  }
}

void HRGameLayer::updataTime() {
  // The model decides whether the second counts; when it returns false the figure stays as it is.
  if (!puzzle_ || !puzzle_->updataTime()) return;
  DigitCounter::set(clock_, puzzle_->seconds());
  // The unit shrinks together with the digits, as both start from the same scale.
  if (puzzle_->clockIsWide()) {
    clock_->setScale(kWideClockScale);
    clockUnit_->setScale(kWideClockScale);
  }
}

void HRGameLayer::solved() {
  // The clock must stop before the time is read, and it stays stopped through the wait for the
  // dialog. The delay of 1 s is well beyond the 0.12 s slide, so the last tile is in place when
  // gameOver() runs.
  unschedule("updataTime");
  udMintime();
  scheduleOnce([this](float) { gameOver(); }, kWinDelay, "gameOver");
}

// A best time of 0 means "no record", so a solve inside the first second counts as one second.
void HRGameLayer::udMintime() {
  const int seconds = std::max(1, puzzle_->seconds());
  gh::HRRecords(gh::SettingsStore::instance()).udMintime(n_, level_, seconds, bestTime_);
}

void HRGameLayer::gameOver() {
  // level_ moves on before the calls below, so the solved level is kept apart. After solving level
  // 5, xGetInsert() gets 6 while openNextLevel() gets 5 and opens 6 itself.
  const int solvedLevel = level_;
  ++level_;
  xGetInsert(level_);
  // Written before the dialog is made, so the next level is open even if create() returns null.
  gh::HRRecords(gh::SettingsStore::instance()).openNextLevel(n_, solvedLevel);
  gh::Ptr<HRWinLayer> win = HRWinLayer::create();
  if (!win) return;
  win->setPosition(-kBoardX, -kBoardY);  // the dialog covers the whole screen
  win->showOn(this, kWinLayerZ);
}

void HRGameLayer::onEnter() {
  // The bot is attached once the layer has entered and detached first on the way out, so the two
  // methods undo their steps in reverse order.
  gh::Layer::onEnter();
  xGetBanner();
  AutoPlay::attach(this, &player_);
}

void HRGameLayer::onExit() {
  AutoPlay::detach(this);
  xCloseBanner();
  gh::Layer::onExit();
}

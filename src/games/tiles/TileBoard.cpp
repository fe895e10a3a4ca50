/*
 * Plays one song as a scrolling board of tiles. create builds the rows; each blockLayerMoveUpdate
 * then adds a step to distance_, settles the tiles that left the screen, lowers offset_ and
 * advances the held tile and the progress. Tiles keep their board position while offset_ moves, so
 * a touch is converted with it before it becomes a tap, a near miss or a wrong touch that a shield
 * may forgive. phase_ gates the ticks and new touches, and what happened waits in events_ until
 * takeEvents hands it over.
 */
#include "games/tiles/TileBoard.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SettingsStore.h"
#include "services/SharedKeys.h"
#include "services/Wallet.h"

namespace gh {
namespace {
constexpr std::string_view kShieldSound = "audio/hudun.mp3";
constexpr std::string_view kTouchFailSound = "audio/touchFail.mp3";
constexpr int kTappedOpacity = 50;
constexpr int kStartOpacity = 200;
constexpr int kReleasedPartsOpacity = 100;
// Circle look: the long tile is drawn at 0.75, so its fill moves 1/0.75 times the scroll.
constexpr double kCircleLongScale = 0.75;
constexpr float kCircleLongWidth = 108;
constexpr float kCircleFillTop = 99;
constexpr float kSkinnedCapMargin = 67.5f;
}  // namespace

std::unique_ptr<TileBoard> TileBoard::create(int song, TileVariant variant, const BlockManage& songs,
                                             SettingsStore& settings, Random& random) {
  if (song < 1 || song > BlockManage::kSongCount) {
    gh::log("TileBoard: song %d is not one of 1-%d", song, BlockManage::kSongCount);
    return nullptr;
  }
  // The range check above keeps the index within 0-19, where record() has one to give. The board
  // copies it but only refers to settings and random, which must outlive it.
  std::unique_ptr<TileBoard> board(new TileBoard(song, variant, *songs.record(song - 1), settings, random));
  board->initMusicInfo();
  return board;
}

TileBoard::TileBoard(int song, TileVariant variant, const BlockManage::Record& record,
                     SettingsStore& settings, Random& random)
    : settings_(settings), random_(random), record_(record), variant_(variant), songIndex_(song) {}

// ---- building ----

void TileBoard::initMusicInfo() {
  // Row 0 is the start tile, row 1 only the begin button without list entries, and the song begins
  // at row 2.
  addStartBlock();
  addFNormalBlock(1);
  secondsPerRow_ = record_.secondsPerRow;
  addMusicBlock(2);
  settings_.setInt(keys::kLastSelectMusicIndex, songIndex_);
  settings_.flush();
}

void TileBoard::append(const Block& tile) {
  vecBlock_.push(static_cast<int>(blocks_.size()));
  blocks_.push_back(tile);
}

void TileBoard::addStartBlock() {
  Block start;
  start.width = kWidth;
  const bool circle = variant_ == TileVariant::Circle;
  start.height = circle ? kRow - 50 : kRow;
  start.color = circle ? kStartTileCircle : kStartTileSkinned;
  start.opacity = kStartOpacity;
  append(start);
}

void TileBoard::addFNormalBlock(int row) {
  const float shift = variant_ == TileVariant::Circle ? 2 : 0;
  beginButton_ = {kColumn + shift, row * kRow + shift};
}

void TileBoard::addMusicBlock(int firstRow) {
  size_t rows = 0;
  for (size_t i = 0; i < record_.numbers.size(); ++i) {
    rows += static_cast<size_t>(std::max(record_.numbers[i], 0));
  }
  // Capped before reserving, so that a huge number in the table cannot ask for huge memory.
  rows = std::min<size_t>(rows, kMaxSongRows);
  blocks_.reserve(blocks_.size() + rows * 4);
  vecBlock_.reserve(blocks_.size() + rows * 4);

  int row = firstRow;
  for (size_t i = 0; i < record_.numbers.size(); ++i) {
    const int number = record_.numbers[i];
    // Compared against the rows still allowed, so that no entry can overflow the row count.
    if (number > kMaxSongRows - (row - firstRow)) {
      gh::log("TileBoard: song %d is longer than %d rows; the rest is left out", songIndex_, kMaxSongRows);
      // An entry that does not fit whole ends the song: after 19990 rows one of 11 is left out,
      // and so is everything behind it.
      break;
    }
    if (!record_.isLongs[i]) {
      for (int n = 0; n < number; ++n) addNormalBlock(row++);
    } else if (number >= 1) {
      addLongBlock(number, row);
      row += number;
    } else {
      gh::log("TileBoard: song %d entry %zu is a long tile of %d rows; left out", songIndex_, i, number);
    }
  }
  // Rows 0 and 1 are counted in: a song of 10 rows gives 12 * kRow.
  totalHeight_ = static_cast<float>(row) * kRow;
}

int TileBoard::chooseBlackColumn() {
  int column = 0;
  do {
    // Redrawn until it differs from the last column used, so neighbouring entries never share one;
    // the starting value 1 keeps the first black tile out of the begin button's column.
    column = static_cast<int>(random_.next() % 4);
  } while (column == lastBlackColumn_);
  lastBlackColumn_ = column;
  return column;
}

int TileBoard::addNormalBlock(int row) {
  const int black = chooseBlackColumn();
  const bool circle = variant_ == TileVariant::Circle;
  for (int i = 0; i < 4; ++i) {
    Block tile;
    tile.width = circle ? kColumn - 1 : kColumn;
    tile.height = kRow;
    tile.x = i * kColumn + (circle ? 2 : 0);
    tile.y = row * kRow + (circle ? 2 : 0);
    tile.color = i == black ? kTileBlack : kTileWhite;
    // White tiles are not shown but still listed: touches must find them to count as wrong, and
    // faultRate relies on four entries per row.
    tile.visible = i == black;
    append(tile);
  }
  return black;
}

int TileBoard::addLongBlock(int rows, int row) {
  const int black = chooseBlackColumn();
  const bool circle = variant_ == TileVariant::Circle;
  for (int i = 0; i < 4; ++i) {
    Block tile;
    tile.width = circle ? kCircleLongWidth : kColumn;
    // One row gives exactly kRow, and tap, which goes by height, then treats the tile as a short
    // one although isLong is set.
    tile.height = rows * kRow;
    tile.x = i * kColumn + (circle ? 30 : 0);
    tile.y = row * kRow;
    tile.isLong = true;
    tile.color = i == black ? kTileBlack : kTileWhite;
    tile.visible = i == black;
    tile.opacity = i == black ? 255 : 0;
    append(tile);
  }
  return black;
}

// ---- play state ----

bool TileBoard::start() {
  if (phase_ != Phase::Waiting) return false;
  phase_ = Phase::Scrolling;
  return true;
}

void TileBoard::pause() {
  if (phase_ == Phase::Waiting || phase_ == Phase::Scrolling) phase_ = Phase::Paused;
}

bool TileBoard::resume() {
  if (phase_ != Phase::Paused && phase_ != Phase::Failed) return false;
  phase_ = Phase::Scrolling;
  return true;
}

std::vector<TileEvent> TileBoard::takeEvents() {
  std::vector<TileEvent> taken;
  taken.swap(events_);
  return taken;
}

// The reference points into events_ and is good only until the next report, so callers fill in the
// event at once.
TileEvent& TileBoard::report(TileEvent::Kind kind, int tileId) {
  TileEvent& event = events_.emplace_back();
  event.kind = kind;
  event.tileId = tileId;
  return event;
}

int TileBoard::shields() const { return Wallet(settings_).count(keys::kShields); }

bool TileBoard::useShield(int forgivenId) {
  if (!Wallet(settings_).spend(keys::kShields, 1)) return false;
  invincible_ = true;
  TileEvent& event = report(TileEvent::Kind::ShieldUsed, forgivenId);
  event.amount = shields();
  event.sound = kShieldSound;
  return true;
}

void TileBoard::fail(TileEvent::FailReason reason, int id) {
  phase_ = Phase::Failed;
  TileEvent& event = report(TileEvent::Kind::PlayFailed, id);
  event.reason = reason;
  if (reason == TileEvent::FailReason::WrongTouch) event.sound = kTouchFailSound;
}

// ---- the tick ----

double TileBoard::scrollPerTick() const { return static_cast<double>(kRow / secondsPerRow_) * kTickSeconds; }

void TileBoard::blockLayerMoveUpdate(float) {
  if (phase_ != Phase::Scrolling) return;
  // At 0.36 seconds per row a tick covers 0.05 of a row, so a row takes 20 ticks.
  const double step = kRow * kTickSeconds / secondsPerRow_;
  distance_ = static_cast<float>(distance_ + step);
  // Play runs on for half a screen, which is two rows, past the total height: a total of 12 rows
  // completes at 14.
  if (distance_ >= totalHeight_ + kHeight / 2) {
    phase_ = Phase::Complete;
    report(TileEvent::Kind::Completed);
    return;
  }
  // Sees the offset of the previous tick. If it ends play, the rest of this tick still runs and
  // the next one returns at once.
  checkWindow();
  offset_ = static_cast<float>(offset_ - scrollPerTick());
  updateHold();
  updateProgress();
}

// Looks at list indices 0-3 only. A removal moves the later tiles down while the index still
// advances, so the tiles skipped are looked at on a later tick.
void TileBoard::checkWindow() {
  for (size_t index = 0; index < 4; ++index) {
    if (vecBlock_.size() < 5) continue;
    const int id = vecBlock_[index];
    const Block& t = blocks_[static_cast<size_t>(id)];
    const float y = t.y + offset_;
    bool removed = false;
    // A tapped tile has been greyed and is no longer black, so only untouched ones can be missed.
    // A long tile counts as missed once its first row is gone.
    if (isBlack(t) && y + kRow < -1) removed = missTile(id);
    if (removed) continue;
    if (t.height == kRow) {
      // Also reached when the miss has just ended play, so a short tile is not missed again after
      // resume.
      if (y + kRow < -1) vecBlock_.removeAt(index);
    } else if (t.height > kRow && y + t.height + kRow < -1) {
      vecBlock_.removeAt(index);
    }
  }
}

// A black tile whose first row left the screen; true when it was forgiven and left the list.
bool TileBoard::missTile(int id) {
  if (phase_ == Phase::Failed) return false;  // one failure per tick is enough to end play
  if (!invincible_) {
    if (!useShield(id)) {
      fail(TileEvent::FailReason::MissedTile, id);
      return false;
    }
  }
  blocks_[static_cast<size_t>(id)].visible = false;
  vecBlock_.removeFirst(id);
  score_ += 1;
  report(TileEvent::Kind::MissForgiven, id);
  return true;
}

void TileBoard::updateHold() {
  if (variant_ == TileVariant::Circle) {
    updateCircleHold();
  } else if (holding_) {
    updateSkinnedHold();
  }
}

void TileBoard::updateCircleHold() {
  if (!holding_) {
    if (hold_.tileId >= 0) hold_.partsOpacity = kReleasedPartsOpacity;
    return;
  }
  if (hold_.fillY + kCircleFillTop >= hold_.height) {
    // The finger may stay down after the end, and holding_ with it, so the flag keeps the event to
    // one per hold.
    if (!hold_.complete) report(TileEvent::Kind::HoldComplete, hold_.tileId);
    hold_.complete = true;
    hold_.partsVisible = false;
    hold_.circleAnimRunning = false;
    return;
  }
  const double scroll = scrollPerTick();
  // 3 units of scroll make the fill grow by 4.
  const float growth = static_cast<float>(scroll / kCircleLongScale);
  hold_.fillY += growth;
  hold_.capY = hold_.fillY + kCircleFillTop;
  hold_.circleY += growth;
  hold_.bgHeight -= growth;
  hold_.lineHeight -= growth;
  // This point lies in board coordinates, unscaled: it rises by what offset_ falls and so stands
  // still on the screen.
  hold_.circleAnim.y = static_cast<float>(hold_.circleAnim.y + scroll);
}

void TileBoard::updateSkinnedHold() {
  if (hold_.fillHeight >= hold_.height) return;
  if (hold_.fillHeight + kSkinnedCapMargin >= hold_.height && hold_.capVisible) {
    hold_.capVisible = false;
    return;
  }
  hold_.fillHeight = static_cast<float>(hold_.fillHeight + scrollPerTick());
  hold_.capY = hold_.fillHeight;
}

void TileBoard::updateProgress() {
  progressPercent_ = distance_ / totalHeight_ * 100;
  // Between these ranges nothing changes: at 45 percent the first star stays. visibleStart is
  // called on each tick inside them and reports only a change.
  if (progressPercent_ >= 30 && progressPercent_ < 31) {
    visibleStart(1);
  } else if (progressPercent_ >= 60 && progressPercent_ < 61) {
    visibleStart(2);
  } else if (progressPercent_ >= 80) {
    visibleStart(3);
  }
}

void TileBoard::visibleStart(float stars) {
  const int shown = std::clamp(static_cast<int>(stars), 0, 3);
  if (shown == starsEarned_) return;
  starsEarned_ = shown;
  report(TileEvent::Kind::StarEarned).amount = shown;
}

bool TileBoard::isWudiTime(float) {
  if (!invincible_) return false;
  // From 180, 179 calls count down to 1 and return true; the 180th ends it and refills the counter
  // for the next shield.
  if (invincibleTicksLeft_ == 1) {
    invincibleTicksLeft_ = kInvincibleCalls;
    invincible_ = false;
    report(TileEvent::Kind::InvincibilityEnded);
    return false;
  }
  --invincibleTicksLeft_;
  return true;
}

// distance_ stays as it was, so the progress does not go back with the board.
void TileBoard::blockLayerMoveUp() { offset_ += kRow; }

// ---- touches ----

bool TileBoard::inHitArea(const Block& t, Vec2 p) const {
  // Circle look: only the first row of a long tile answers, over a full column's width.
  const float width = variant_ == TileVariant::Circle ? kColumn : t.width;
  const float height = variant_ == TileVariant::Circle ? kRow : t.height;
  return p.x >= t.x && p.x <= t.x + width && p.y >= t.y && p.y <= t.y + height;
}

bool TileBoard::touchBegan(Vec2 screenPoint) {
  if (phase_ != Phase::Waiting && phase_ != Phase::Scrolling) return false;
  // The board moves only vertically: at offset -500 a touch at screen height 100 is board height
  // 600.
  const Vec2 p{screenPoint.x, screenPoint.y - offset_};
  bool answer = false;
  const size_t scan = std::min<size_t>(kTouchScan, vecBlock_.size());
  // Every tile in the scan is tested; only a failure ends the scan.
  for (size_t k = 0; k < scan && phase_ != Phase::Failed; ++k) {
    const int touched = vecBlock_[k];
    if (!inHitArea(blocks_[static_cast<size_t>(touched)], p)) continue;
    if (isBlack(blocks_[static_cast<size_t>(touched)])) {
      answer = tap(touched, p, false);
      continue;
    }
    // A touch on a tile that is not black is first offered to a black neighbour close by; only if
    // none is found does the touched tile itself count.
    const int neighbour = faultRate(blocks_[static_cast<size_t>(touched)], p, static_cast<int>(k));
    const int id = neighbour > 0 ? vecBlock_[static_cast<size_t>(neighbour)] : touched;
    const Block& t = blocks_[static_cast<size_t>(id)];
    if (isBlack(t)) {
      answer = tap(id, p, neighbour > 0);
    } else if (isSameColor(t.color, kTileWhite)) {
      wrongTouch(id);
    }
  }
  return answer;
}

int TileBoard::faultRate(const Block& t, Vec2 p, int k) const {
  const auto blackAt = [this](int i) {
    return i >= 0 && static_cast<size_t>(i) < vecBlock_.size() && isBlack(listTile(static_cast<size_t>(i)));
  };
  const float margin = kNearMissMargin;
  const bool below = p.y - margin < t.y && k - 4 > 0;
  const bool above = p.y + margin > t.y + t.height;
  const bool left = p.x - margin < t.x;
  const bool right = p.x + margin > t.x + t.width;
  // The outer columns look up and down first and check one side only, since k - 1 here would be
  // the last tile of the row below.
  if (p.x < kColumn) {
    if (below && blackAt(k - 4)) return k - 4;
    if (above && blackAt(k + 4)) return k + 4;
    if (right && blackAt(k + 1)) return k + 1;
    return 0;
  }
  if (p.x > 3 * kColumn) {
    if (below && blackAt(k - 4)) return k - 4;
    if (above && blackAt(k + 4)) return k + 4;
    if (left && blackAt(k - 1)) return k - 1;
    return 0;
  }
  // Between them the sides come first: a touch 20 from the left edge with a black tile there gives
  // k - 1, even if the one above is black too.
  if (left && blackAt(k - 1)) return k - 1;
  if (right && blackAt(k + 1)) return k + 1;
  if (above && blackAt(k + 4)) return k + 4;
  if (below && blackAt(k - 4)) return k - 4;
  return 0;
}

// A black tile tapped; true when it is a long tile and its hold has started.
bool TileBoard::tap(int id, Vec2 p, bool viaNearMiss) {
  Block& t = blocks_[static_cast<size_t>(id)];
  t.color = kTileGrey;
  t.opacity = kTappedOpacity;
  const bool isLongPress = t.height > kRow;
  if (isLongPress) {
    pressLong(id, p, viaNearMiss);
  } else {
    // A long tile pays nothing yet; touchEnded adds its bonus at release.
    score_ += 1;
  }
  TileEvent& event = report(TileEvent::Kind::TileTapped, id);
  event.isLongPress = isLongPress;
  event.viaNearMiss = viaNearMiss;
  return isLongPress;
}

void TileBoard::pressLong(int id, Vec2 p, bool viaNearMiss) {
  Block& t = blocks_[static_cast<size_t>(id)];
  t.opacity = 255;
  hold_ = LongHold{};
  hold_.tileId = id;
  hold_.height = t.height;
  if (variant_ == TileVariant::Circle) {
    hold_.circleAnim = {t.x + 43, t.y + 22};
    hold_.circleAnimRunning = true;
    hold_.fillY = viaNearMiss ? 90 : 110;
    hold_.fillWidth = kCircleLongWidth;
    hold_.capY = 209;
    hold_.circleY = 54;
    hold_.bgHeight = t.height - 112;
    hold_.lineHeight = t.height - 134;
  } else {
    // The fill reaches from the tile's bottom to 10 above the finger: a touch 70 above the bottom
    // starts it at 80.
    hold_.fillWidth = kColumn;
    // Reached through the margin the finger can sit just below the tile: the fill starts empty.
    hold_.fillHeight = std::max(p.y + 10 - t.y, 0.0f);
    hold_.capY = hold_.fillHeight;
  }
  holding_ = true;
}

void TileBoard::wrongTouch(int id) {
  if (invincible_) {
    score_ += 1;
    report(TileEvent::Kind::WrongTouchForgiven, id);
    return;
  }
  if (!useShield(id)) {
    blocks_[static_cast<size_t>(id)].opacity = 255;
    fail(TileEvent::FailReason::WrongTouch, id);
    return;
  }
  // The row's black tile is greyed with the rest, so checkWindow does not count it as a second
  // fault.
  greyRow(blocks_[static_cast<size_t>(id)].y);
  score_ += 1;
}

void TileBoard::greyRow(float y) {
  TileEvent& event = report(TileEvent::Kind::RowGreyed);
  const size_t scan = std::min<size_t>(kTouchScan, vecBlock_.size());
  for (size_t k = 0; k < scan; ++k) {
    Block& t = blocks_[static_cast<size_t>(vecBlock_[k])];
    if (t.y != y) continue;
    t.color = kTileGrey;
    t.visible = false;
    event.tiles.push_back(vecBlock_[k]);
  }
}

void TileBoard::touchEnded(Vec2 screenPoint) {
  if (!holding_) return;
  holding_ = false;
  TileEvent& event = report(TileEvent::Kind::Bonus, hold_.tileId);
  if (variant_ == TileVariant::Circle) {
    hold_.circleAnimRunning = false;
    event.amount = static_cast<int>(hold_.fillY / kRow / kCircleLongScale);
    // The circle look gives the place as a board point 90 above the finger; the other look gives
    // it relative to the fill, as the anchor tells.
    event.x = screenPoint.x;
    event.y = screenPoint.y - offset_ + 90;
  } else {
    // Whole rows only: a fill of 2.6 rows gives 2, and one of less than a row is lifted to 1
    // further down.
    event.amount = static_cast<int>(hold_.fillHeight / kRow);
    event.anchor = TileEvent::Anchor::Fill;
    event.x = hold_.fillWidth / 2 - 20;
    event.y = hold_.fillHeight + 60;
  }
  event.amount = std::max(event.amount, 1);
  score_ += event.amount;
}

}  // namespace gh

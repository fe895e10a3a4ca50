/*
 * Runs the board as a list of block records plus two grids derived from it, occ_ (cell taken) and
 * wid_ (width of the block there), which updateMapData rebuilds and nearly every rule reads. A
 * drag slides the selected block column by column, and letting go after a real slide starts the
 * settle. The settle is a small state machine: each step does its work, then stores a wait and the
 * next step, and continueSettle runs that step once the caller has timed the wait. Changes are
 * queued as events along the way until takeEvents hands them over.
 */
#include "games/rows/turkeyBoard.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace gh {

namespace {

struct Percentages {
  int hard;   // chance of the hard groups
  int first;  // chance of the first (easy) group
};

// Both chances are 0 at level 1, so randNum then draws from its last three ranges only; from level
// 6 on the values stay at 15 and 10.
Percentages percentagesFor(int level) {
  if (level <= 1) return {0, 0};
  if (level == 2) return {0, 5};
  if (level == 3) return {5, 5};
  if (level == 4) return {8, 8};
  if (level == 5) return {12, 10};
  return {15, 10};
}

struct Offset {
  int row;
  int col;
};

// Cells a lightning block of each width destroys around itself.
const std::vector<Offset>& lightningNeighbours(int width) {
  static const std::vector<Offset> kNone;
  // Offsets count from the left-most cell. A block of width 2 at column 3 reaches columns 3 and 4
  // in the rows above and below, and columns 2 and 5 in its own row; corners are left out.
  static const std::vector<Offset> kByWidth[4] = {
      {{-1, 0}, {1, 0}, {0, 1}, {0, -1}},
      {{-1, 0}, {-1, 1}, {0, -1}, {0, 2}, {1, 0}, {1, 1}},
      {{-1, 0}, {-1, 1}, {-1, 2}, {0, -1}, {0, 3}, {1, 0}, {1, 1}, {1, 2}},
      {{-1, 0}, {-1, 1}, {-1, 2}, {-1, 3}, {0, -1}, {0, 4}, {1, 0}, {1, 1}, {1, 2}, {1, 3}},
  };
  return width >= 1 && width <= 4 ? kByWidth[width - 1] : kNone;
}

// A null entry in the role list counts as invalid too, because addBlock dereferences the shape.
bool validShape(int index, const std::vector<std::shared_ptr<turkeyRole>>& roles) {
  return index >= 0 && static_cast<size_t>(index) < roles.size() && roles[index];
}

}  // namespace

// Holds the level and role lists by reference, so they must outlive the board. With 5 colours a
// pattern draws 0 to 4, so lightning (colour 5) can come from patterns only from level 2 on.
turkeyBoard::turkeyBoard(Random& random, Clock& clock, int levelNumber,
                         const std::vector<turkeyLevel>& levels,
                         const std::vector<std::shared_ptr<turkeyRole>>& roles)
    : random_(random),
      clock_(clock),
      levels_(levels),
      roles_(roles),
      level_(levelNumber),
      colourCount_(levelNumber <= 1 ? 5 : 6) {
  seedOnce();
}

// Checks positions 0 to 180 and stops at the first failure. The three lists of a pattern must be
// equally long because placePattern reads them with one shared index.
bool turkeyBoard::contentReady(const std::vector<turkeyLevel>& levels,
                               const std::vector<std::shared_ptr<turkeyRole>>& roles) {
  if (levels.size() < kPatternsNeeded) {
    gh::log("%s: %zu row patterns, the game needs %zu", turkeyLevel::kFileName, levels.size(),
            kPatternsNeeded);
    return false;
  }
  for (size_t position = 0; position < kPatternsNeeded; ++position) {
    const turkeyLevel& pattern = levels[position];
    const size_t count = pattern.roleIds().size();
    if (pattern.rows().size() != count || pattern.cols().size() != count) {
      gh::log("%s: pattern %zu has %zu shapes but %zu rows and %zu columns", turkeyLevel::kFileName, position,
              count, pattern.rows().size(), pattern.cols().size());
      return false;
    }
    for (int shape : pattern.roleIds()) {
      if (!validShape(shape, roles)) {
        gh::log("%s: pattern %zu uses shape %d, %s has %zu", turkeyLevel::kFileName, position, shape,
                turkeyRole::kFileName, roles.size());
        return false;
      }
    }
  }
  return true;
}

// The first pattern comes from positions 30 to 69 and is lifted by addRole, which puts a second
// one under it. busy_ must be set before manageRoleAction, which does nothing on an idle board.
bool turkeyBoard::initMap() {
  if (!contentReady(levels_, roles_)) return false;
  placePattern(30 + static_cast<int>(random_.next() % 40));
  updateMapData();
  addRole();
  busy_ = true;
  manageRoleAction();
  return true;
}

// The old blocks are raised before the pattern is placed; the other way round the new blocks would
// be lifted as well.
void turkeyBoard::addRole() {
  for (turkeyBlock& block : blocks_) {
    ++block.row;
    report(turkeyEvent::Kind::BlockRaised, block);
  }
  updateMapData();
  currentPattern_ = randNum(level_);
  placePattern(currentPattern_);
  updateMapData();
}

// Once per board: the clock second mixed with the injected stream, so boards made in the same second
// differ and a fixed seed with a fixed clock repeats. Every draw after this one follows on.
void turkeyBoard::seedOnce() { random_.seed(static_cast<long>(clock_.nowSeconds() ^ random_.next())); }

// One draw c from 0 to 99 picks the group. At level 6, c from 0 to 14 takes a hard range, the top
// end takes positions 1 to 29, and the rest takes an ordinary range. Together the ranges span 1 to
// 180.
int turkeyBoard::randNum(int level) {
  // One of three ranges {first, count} at even odds, then a position within it.
  const auto fromGroups = [this](const std::array<std::pair<int, int>, 3>& groups) {
    // A pair is a start and a length: {70, 9} gives positions 70 to 78.
    const auto [first, count] = groups[static_cast<size_t>(random_.next() % 3)];
    return first + static_cast<int>(random_.next() % count);
  };
  const Percentages chance = percentagesFor(level);
  const int c = static_cast<int>(random_.next() % 100);
  if (c < chance.hard) return fromGroups({{{70, 9}, {114, 19}, {176, 5}}});
  if (c > 100 - chance.first) return 1 + static_cast<int>(random_.next() % 29);
  return fromGroups({{{30, 40}, {79, 35}, {133, 43}}});
}

void turkeyBoard::placePattern(int position) {
  if (position < 0 || static_cast<size_t>(position) >= levels_.size()) return;
  const turkeyLevel& pattern = levels_[position];
  for (size_t n = 0; n < pattern.entryCount(); ++n) {
    const int colour = static_cast<int>(random_.next() % colourCount_);
    addBlock(pattern.roleIds()[n], pattern.rows()[n], pattern.cols()[n], colour);
  }
}

// Does not rebuild the maps, so the caller must run updateMapData after its last block. Ids start
// at 1, which leaves 0 free to mean failure here and no selection in selectedId_.
int turkeyBoard::addBlock(int shapeIndex, int row, int col, int colour) {
  if (!validShape(shapeIndex, roles_)) return 0;
  const std::shared_ptr<const turkeyRole> shape = roles_[shapeIndex];
  turkeyBlock block{nextId_++, shape, row, col, shape->width(), shape->height(), colour};
  blocks_.push_back(block);
  report(turkeyEvent::Kind::BlockAdded, block);
  return block.id;
}

bool turkeyBoard::removeBlock(int id) {
  if (!findBlock(id)) return false;
  eraseBlock(id);
  updateMapData();
  return true;
}

// The maps hold no colours, so they stay valid.
bool turkeyBoard::setBlockColour(int id, int colour) {
  turkeyBlock* block = mutableBlock(id);
  if (!block) return false;
  block->colour = colour;
  return true;
}

void turkeyBoard::resetMapData() {
  occ_ = Map{};
  wid_ = Map{};
}

// With fewer than two blocks both maps stay clear, so a lone block is unseen by every rule that
// reads them.
void turkeyBoard::updateMapData() {
  resetMapData();
  if (blocks_.size() < 2) return;
  for (const turkeyBlock& block : blocks_) {
    if (block.row < 0 || block.row >= kRows) continue;
    // Clips the block to the grid: one at column 6 with width 4 marks columns 6 and 7, yet wid_
    // keeps the full 4. The sum is done in long long so that a huge width cannot overflow.
    const long long end = std::min<long long>(kCols, static_cast<long long>(block.col) + block.width);
    for (long long c = std::max(0, block.col); c < end; ++c) {
      occ_[block.row][c] = 1;
      wid_[block.row][c] = block.width;
    }
  }
}

// Cells off the grid read as free here, so isCanMove tests the edges itself.
bool turkeyBoard::cellOccupied(int row, int col) const {
  return row >= 0 && row < kRows && col >= 0 && col < kCols && occ_[row][col] == 1;
}

bool turkeyBoard::touchBegan(float x, float y) {
  if (busy_ || propActive_ || gameOver_) return false;
  // The box includes its edges, so a touch on the line between two blocks takes the earlier one.
  for (const turkeyBlock& block : blocks_) {
    const double left = kGridLeft + static_cast<double>(kCellSize) * block.col;
    const double bottom = kGridBottom + static_cast<double>(kCellSize) * block.row;
    if (x >= left && x <= left + static_cast<double>(kCellSize) * block.width && y >= bottom &&
        y <= bottom + kCellSize) {
      selectedId_ = block.id;
      startRow_ = block.row;
      startCol_ = block.col;
      touching_ = true;
      return true;
    }
  }
  return false;
}

// Moves at most one column per call, towards the finger. With x = 225 the target is (225 - 70) /
// 50 = 3; a block of width 2 at column 1 steps to column 2, now covers column 3, and stays there
// on the next call.
void turkeyBoard::touchMoved(float x, float /*y*/) {
  turkeyBlock* block = mutableBlock(selectedId_);
  if (!block) return;
  // Clamped before the cast, since converting an out-of-range double to int is undefined; a NaN
  // passes through the clamp and is turned into the block's own column below.
  const double column = std::clamp((static_cast<double>(x) - kDragLeft) / kCellSize, -1000.0, 1000.0);
  int target = static_cast<int>(std::isnan(column) ? block->col : column);
  if (target >= block->col &&
      static_cast<long long>(target) < static_cast<long long>(block->col) + block->width)
    target = block->col;
  if (target == block->col) return;
  const bool right = target > block->col;
  if (!isCanMove(right)) return;
  block->col += right ? 1 : -1;
  report(turkeyEvent::Kind::BlockSlid, *block);
  updateMapData();
  moved_ = true;
}

// Blocks are one row high, so testing the single cell beyond the leading edge is enough.
bool turkeyBoard::isCanMove(bool right) const {
  const turkeyBlock* block = selectedBlock();
  if (!block || block->type() < 1 || block->type() > 4) return false;
  // Off the grid counts as blocked, so a block never leaves it.
  if (right) {
    const long long next = static_cast<long long>(block->col) + block->width;
    return next < kCols && !cellOccupied(block->row, static_cast<int>(next));
  }
  return block->col > 0 && !cellOccupied(block->row, block->col - 1);
}

void turkeyBoard::touchEnded() {
  const turkeyBlock* block = selectedBlock();
  if (!block) return;
  endRow_ = block->row;
  endCol_ = block->col;
  selectedId_ = 0;
  if (!touching_ || !moved_) return;
  reportSound(kMoveSound);
  touching_ = false;
  moved_ = false;
  combo_ = 0;
  // A block dragged away and back has played its sound and reset the combo, but costs no new row.
  if (endRow_ == startRow_ && endCol_ == startCol_) return;
  busy_ = true;
  // Makes the NewRow step add one row for this slide, however many falls and removals the settle
  // goes through.
  rowPending_ = true;
  manageRoleAction();
  reportValue(turkeyEvent::Kind::Teeth, toothActionRow());
}

// Needs row >= 1, as it reads the row below. Every cell under the block must be free: width 3 at
// column 2 looks at columns 2 to 4.
bool turkeyBoard::canFall(int row, int col, int width) const {
  const int end = col + std::min(width, kCols - col);
  for (int c = col; c < end; ++c)
    if (wid_[row - 1][c] != 0) return false;
  return true;
}

bool turkeyBoard::is_moveRole() const {
  if (blocks_.empty()) return false;
  for (int r = 1; r < kRows; ++r) {
    for (int j = 0; j < kCols;) {
      const int w = wid_[r][j];
      if (w <= 0) {
        ++j;
        continue;
      }
      if (canFall(r, j, w)) return true;
      // Jumps past the whole block, so each is tested once, from its left-most visible cell; the
      // cap keeps j from overflowing.
      j += std::min(w, kCols);
    }
  }
  return false;
}

// Drops blocks one row at a time until none can fall. A block at row 3 over empty cells reports
// three falls, to rows 2, 1 and 0.
void turkeyBoard::moveRoleByMapData() {
  updateMapData();
  for (int r = 1; r < kRows;) {
    bool movedAbove = false;
    for (int j = 0; j < kCols;) {
      const int w = wid_[r][j];
      if (w <= 0) {
        ++j;
        continue;
      }
      // Only a successful moveDown may trigger a rescan, or the loop would never end. A fall from
      // row 1 needs none, because row 2 is scanned next.
      if (canFall(r, j, w) && moveDown(r, j) && r >= 2) movedAbove = true;
      j += std::min(w, kCols);
    }
    // A block that fell from row 2 or above may have opened room for others: scan again.
    r = movedAbove ? 1 : r + 1;
  }
}

// Does not check the cells below; the caller must have asked canFall first.
bool turkeyBoard::moveDown(int row, int col) {
  if (blocks_.size() < 2) return false;
  updateMapData();
  turkeyBlock* block = blockAt(row, col);
  if (!block) return false;
  --block->row;
  report(turkeyEvent::Kind::BlockFell, *block);
  updateMapData();
  return true;
}

bool turkeyBoard::rowFull(int row) const {
  return std::all_of(occ_[row].begin(), occ_[row].end(), [](int cell) { return cell == 1; });
}

bool turkeyBoard::is_removeRole() const {
  for (int r = 0; r < kRows; ++r)
    if (rowFull(r)) return true;
  return false;
}

// Goes bottom up and counts one combo step per full row; the count carries on through later rounds
// of the same settle. Lightning rebuilds the maps at once, so if it breaks the full row above,
// that row no longer counts.
void turkeyBoard::removeRole() {
  for (int r = 0; r < kRows; ++r) {
    if (!rowFull(r)) continue;
    ++combo_;
    reportValue(turkeyEvent::Kind::Combo, combo_);
    reportSound(combo_ == 1 ? kRemoveSound : kComboSound);
    removeRoleSpriteVecByRow(r);
  }
  updateMapData();
}

// Works on copies because erasing changes blocks_. Plain blocks go first, so a lightning block's
// side neighbours in this row are already gone unless they are lightning too.
void turkeyBoard::removeRoleSpriteVecByRow(int row) {
  std::vector<turkeyBlock> cleared;
  std::vector<turkeyBlock> lightning;
  for (const turkeyBlock& block : blocks_) {
    if (block.row != row) continue;
    (block.isLightning() ? lightning : cleared).push_back(block);
  }
  for (const turkeyBlock& block : cleared) {
    if (!noScore_) report(turkeyEvent::Kind::Score, block);
    removalWait_ = kClearWaitSeconds;
    report(turkeyEvent::Kind::BlockCleared, block);
    eraseBlock(block.id);
  }
  for (const turkeyBlock& block : lightning) {
    // One destroyed as a neighbour of an earlier one does not fire.
    if (findBlock(block.id)) lightningBlock(block.row, block.col, block.width);
  }
}

// Removes the block itself, then its neighbours. A lightning block hit this way is destroyed
// without setting off its own neighbours.
void turkeyBoard::lightningBlock(int row, int col, int width) {
  removeRoleByRowAndCol(row, col);
  for (const Offset& offset : lightningNeighbours(width)) findAllBlock(row + offset.row, col + offset.col);
  updateMapData();
}

// A hit on any cell takes the whole block: one at column 2 with width 3, hit at column 4, is
// removed through its left-most cell, the only one blockAt matches.
void turkeyBoard::findAllBlock(int row, int col) {
  std::vector<turkeyBlock> covering;
  for (const turkeyBlock& block : blocks_)
    if (block.covers(row, col)) covering.push_back(block);
  for (const turkeyBlock& block : covering) removeRoleByRowAndCol(block.row, block.col);
}

void turkeyBoard::removeRoleByRowAndCol(int row, int col) {
  const turkeyBlock* found = blockAt(row, col);
  if (!found) return;
  // Copied because erasing invalidates the pointer into blocks_.
  const turkeyBlock block = *found;
  report(turkeyEvent::Kind::BlockFlashed, block);
  report(turkeyEvent::Kind::Score, block);
  reportSound(kFlashSound);
  removalWait_ = kFlashWaitSeconds;
  eraseBlock(block.id);
}

bool turkeyBoard::isRemoveAll() const {
  for (const auto& row : occ_)
    for (int cell : row)
      if (cell != 0) return false;
  return true;
}

bool turkeyBoard::isGameOver() const {
  return std::any_of(occ_[kTopRow].begin(), occ_[kTopRow].end(), [](int cell) { return cell != 0; });
}

int turkeyBoard::toothActionRow() const {
  for (int r = 0; r < kRows; ++r)
    if (std::all_of(occ_[r].begin(), occ_[r].end(), [](int cell) { return cell == 0; })) return r;
  return 0;
}

// With nothing to fall, the settle goes straight to the new row without looking for full rows; a
// slide leaves as many taken cells in its row as before, so it cannot fill one.
void turkeyBoard::manageRoleAction() {
  if (!busy_) return;
  if (is_moveRole())
    downFunc();
  else
    unDownFunc();
}

void turkeyBoard::downFunc() { askWait(kBeforeFallSeconds, SettleStep::Fall); }

void turkeyBoard::unDownFunc() { askWait(kBeforeNewRowSeconds, SettleStep::NewRow); }

// Only one wait is held at a time; a later call replaces it.
void turkeyBoard::askWait(double seconds, SettleStep next) {
  pendingWait_ = seconds;
  step_ = next;
}

void turkeyBoard::continueSettle() {
  const SettleStep step = step_;
  step_ = SettleStep::None;
  // Cleared before the switch, since the cases set the next wait and step through askWait.
  pendingWait_.reset();
  switch (step) {
    case SettleStep::None:
      return;
    case SettleStep::Fall:
      moveRoleByMapData();
      askWait(kAfterFallSeconds, SettleStep::CheckFull);
      return;
    case SettleStep::CheckFull:
      if (is_removeRole()) {
        // The wait is the one left by earlier removals; this removal's own setting counts next time.
        const double wait = removalWait_;
        removeRole();
        askWait(wait, SettleStep::AfterRemoval);
      } else {
        unDownFunc();
      }
      return;
    case SettleStep::AfterRemoval:
      // Falls without asking is_moveRole first; if nothing moves, CheckFull still runs again and
      // ends the round.
      downFunc();
      return;
    case SettleStep::NewRow:
      if (rowPending_) {
        rowPending_ = false;
        addRole();
      }
      askWait(kAfterNewRowSeconds, SettleStep::Finish);
      return;
    case SettleStep::Finish:
      // The new row may leave gaps under raised blocks, so the cycle can go back to falling and
      // clearing before it finishes.
      if (is_moveRole())
        downFunc();
      else
        finishSettle();
      return;
  }
}

void turkeyBoard::finishSettle() {
  busy_ = false;
  // Runs before the top-row test, which then reads the maps addRole has rebuilt.
  if (isRemoveAll()) addRole();
  if (isGameOver()) {
    gameOver_ = true;
    reportValue(turkeyEvent::Kind::GameOver, 0);
  }
}

std::vector<turkeyEvent> turkeyBoard::takeEvents() {
  std::vector<turkeyEvent> taken;
  taken.swap(events_);
  return taken;
}

// The pointer is good only until blocks_ next gains or loses a block.
const turkeyBlock* turkeyBoard::findBlock(int id) const {
  for (const turkeyBlock& block : blocks_)
    if (block.id == id) return &block;
  return nullptr;
}

const turkeyBlock* turkeyBoard::selectedBlock() const {
  return selectedId_ ? findBlock(selectedId_) : nullptr;
}

turkeyBlock* turkeyBoard::mutableBlock(int id) {
  for (turkeyBlock& block : blocks_)
    if (block.id == id) return &block;
  return nullptr;
}

turkeyBlock* turkeyBoard::blockAt(int row, int col) {
  for (turkeyBlock& block : blocks_)
    if (block.row == row && block.col == col) return &block;
  return nullptr;
}

// Leaves the maps as they were; callers rebuild them when their removals are done.
void turkeyBoard::eraseBlock(int id) {
  std::erase_if(blocks_, [id](const turkeyBlock& block) { return block.id == id; });
}

// Records the block as it is now, so a move is reported after the row or column changes and a
// removal before the erase.
void turkeyBoard::report(turkeyEvent::Kind kind, const turkeyBlock& block) {
  turkeyEvent event;
  event.kind = kind;
  event.blockId = block.id;
  event.row = block.row;
  event.col = block.col;
  event.width = block.width;
  event.type = block.type();
  event.colour = block.colour;
  events_.push_back(std::move(event));
}

void turkeyBoard::reportSound(const char* sound) {
  turkeyEvent event;
  event.kind = turkeyEvent::Kind::Sound;
  event.sound = sound;
  events_.push_back(std::move(event));
}

void turkeyBoard::reportValue(turkeyEvent::Kind kind, int value) {
  turkeyEvent event;
  event.kind = kind;
  event.value = value;
  events_.push_back(event);
}

}  // namespace gh

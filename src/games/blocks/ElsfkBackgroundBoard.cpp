/*
 * Runs a falling-block game on a well held twice: rowMasks serves collision and full-row tests,
 * rowCells holds the kind, colour and id of the filled cells, and both must change together.
 * start() sets up the well and spawns the first piece; advance() then runs the timed steps. A
 * blocked fall leads to a rest, and a rest that ends still blocked leads to land(), where
 * hardDrop() joins the same path. Landing merges the piece, clears rows and spawns the next piece,
 * or ends the game. Results go out through events and callbacks, and through flags in the shared
 * ElsfkGlobals.
 */
#include "games/blocks/ElsfkBackgroundBoard.h"

#include <algorithm>
#include <utility>

#include "games/blocks/ElsfkDefine.h"
#include "games/blocks/ElsfkGlobals.h"
#include "games/blocks/ElsfkKeys.h"
#include "games/blocks/ElsfkShapes.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SettingsStore.h"

namespace gh {

namespace {
constexpr int kStageTopRow = 13;
constexpr size_t kPatternWidth = 10;
}  // namespace

std::unique_ptr<ElsfkBackgroundBoard> ElsfkBackgroundBoard::create(int cellSize, ElsfkGlobals& globals,
                                                                   SettingsStore& store, Random& random,
                                                                   Clock& clock) {
  return std::make_unique<ElsfkBackgroundBoard>(cellSize, globals, store, random, clock);
}

ElsfkBackgroundBoard::ElsfkBackgroundBoard(int cellSize, ElsfkGlobals& globals, SettingsStore& store,
                                           Random& random, Clock& clock)
    : cellSize(cellSize), globals_(globals), store_(store), random_(random) {
  // Seeding has to come before the draws below, or the first three types would not depend on the
  // clock.
  random_.seed(static_cast<long>(clock.nowSeconds()));
  for (int& type : nextTypes) type = randomType();
}

bool ElsfkBackgroundBoard::start() {
  // The old game is wiped before the level loads, so a failed load leaves an empty well without a
  // piece. Modes outside the switch start from that empty well.
  delMemory();
  rowMasks.fill(0);
  for (auto& row : rowCells) row.clear();
  levelRows.clear();
  gameOver_ = false;
  bool loaded = true;
  switch (globals_.selectGameType) {
    case ElsfkMode::Level:
      loaded = setLevel(store_.getInt(keys::blocks::kAtPresentLevel, 1));
      break;
    case ElsfkMode::Endgame:
      loaded = setLevel(globals_.canju_level);
      break;
    case ElsfkMode::Stage:
      loaded = setLevel(globals_.manda_level);
      break;
    default:
      break;
  }
  if (!loaded) return false;
  addNewTetromino();
  return true;
}

// A landing that fails above the top leaves its piece in place; after the game it must stay put.
bool ElsfkBackgroundBoard::left() { return piece_ && !gameOver_ && piece_->move(true, rowMasks); }
bool ElsfkBackgroundBoard::right() { return piece_ && !gameOver_ && piece_->move(false, rowMasks); }
bool ElsfkBackgroundBoard::roration() { return piece_ && !gameOver_ && piece_->clockwiseRotate(rowMasks); }

void ElsfkBackgroundBoard::pasueDrop() {
  if (piece_) paused = 1;
}

void ElsfkBackgroundBoard::continueDrop() {
  if (piece_) paused = 0;
}

void ElsfkBackgroundBoard::advance(float seconds) {
  while (!paused && chain_.spend(seconds)) {
    // The phase is read before stop(), and stop() comes before the handler, because the handler
    // may arm the next step and a later stop would cancel it.
    const bool falling = chain_.phase() == ElsfkDropChain::Phase::Falling;
    chain_.stop();
    if (falling) {
      tetrominoMove();
    } else {
      setNextTetromino();
    }
  }
}

void ElsfkBackgroundBoard::restartDrop() {
  if (piece_ && !gameOver_) chain_.fall(dropInterval);
}

// The end of a falling step. A blocked piece does not land yet: the chain rests first, which
// leaves the player time to shift or turn it.
void ElsfkBackgroundBoard::tetrominoMove() {
  if (!piece_) return;
  if (piece_->drop(rowMasks)) {
    chain_.fall(dropInterval);
    return;
  }
  if (globals_.isLongTounch) playEffect("music/down.mp3");
  chain_.rest();
}

void ElsfkBackgroundBoard::setNextTetromino() {
  if (!piece_) return;
  // The piece may have been moved off its support during the rest, so it gets another try at
  // falling before it lands.
  if (piece_->drop(rowMasks)) {
    chain_.fall(dropInterval);
    return;
  }
  land();
}

bool ElsfkBackgroundBoard::hardDrop() {
  if (!piece_ || gameOver_ || paused) return false;
  // The empty body is intended: drop() moves the piece one row per call until it is blocked.
  while (piece_->drop(rowMasks)) {
  }
  playEffect("music/down.mp3");
  land();
  return true;
}

void ElsfkBackgroundBoard::land() {
  chain_.stop();
  if (addToBg()) {
    addNewTetromino();
  } else {
    onGameOver();
  }
}

// Merges the piece into the well; false makes land() end the game. The height test comes before
// the piece is given up, so a piece that stopped too high stays on view.
bool ElsfkBackgroundBoard::addToBg() {
  globals_.isClear = 0;
  if (!piece_) return false;
  const int topRow = globals_.selectGameType == ElsfkMode::Stage ? kStageTopRow : elsfk::kTopRow;
  if (piece_->row > topRow) return false;
  // Copied because destory gives up piece_, while its shape, row and column are still needed
  // below.
  const ElsfkTetromino piece = *piece_;
  ElsfkTetromino::destory(piece_);
  landedCells.clear();
  // Taken before the piece is placed, so that an undo returns to the well without it.
  if (globals_.selectGameType != ElsfkMode::Classic || skipNextSave == 0) saveForUndo();
  if (!placeShapeRows(piece)) return false;
  emit(ElsfkEvent::Kind::Landed);

  // The index of the lowest empty row, measured before clearing: with rows 0 to 4 occupied it is
  // 5. When no row is empty the previous value stays.
  const auto empty = std::find(rowMasks.begin(), rowMasks.end(), 0);
  if (empty != rowMasks.end()) globals_.parsentMaxRow = static_cast<int32_t>(empty - rowMasks.begin());

  lastCleared = clearLine();
  if (lastCleared > 0) globals_.isClear = 1;
  emit(ElsfkEvent::Kind::Custom, "backStepL");
  skipNextSave = 0;
  return true;
}

void ElsfkBackgroundBoard::saveForUndo() {
  savedRowMasks = rowMasks;
  savedRowCells = rowCells;
}

// Adds the piece's shape rows to the well; false when a filled shape row lies above the top.
bool ElsfkBackgroundBoard::placeShapeRows(const ElsfkTetromino& piece) {
  // A queued colour takes precedence over the piece's own. addNewTetromino() pops the front at
  // each spawn, which moves the queue on with the pieces.
  const int colour = globals_.g_array.empty() ? piece.colour : globals_.g_array.front();
  for (int i = 0; i < elsfk::kShapeRows; ++i) {
    const int mask = piece.shapeRow(i);
    const int row = piece.row + i;
    if (row > elsfk::kTopRow) {
      // Empty shape rows may stick out above the top; a filled one means the piece does not fit.
      if (mask != 0) return false;
      break;
    }
    // Bit k of a shape row lands in column col + k: mask 3 at column 4 gives 48, columns 4 and 5.
    rowMasks[row] |= mask << piece.col;
    for (int k = 0; k < 4; ++k) {
      if (!(mask & (1 << k))) continue;
      // The same cell, with its id, goes into both lists, so deleBlack() can recognise landed
      // cells wherever they are.
      const ElsfkCell cell{piece.col + k, ElsfkCell::Kind::Piece, colour, nextCellId_++};
      rowCells[row].push_back(cell);
      landedCells.push_back(cell);
    }
  }
  return true;
}

ElsfkBackgroundBoard::ClearRun ElsfkBackgroundBoard::findClearRun(const elsfk::RowMasks& rowMasks) {
  ClearRun run;
  const auto full = std::find(rowMasks.begin(), rowMasks.end(), elsfk::kFullRow);
  if (full == rowMasks.end()) return run;
  run.first = static_cast<int>(full - rowMasks.begin());
  // The bound is tested before the index. With rows 2, 3 and 5 full the run is first 2, count 2;
  // row 5 is left for a later call.
  while (run.first + run.count <= elsfk::kTopRow && rowMasks[run.first + run.count] == elsfk::kFullRow)
    ++run.count;
  return run;
}

int ElsfkBackgroundBoard::clearLine() {
  const ClearRun run = findClearRun(rowMasks);
  if (run.count > 0) globals_.NowSpecicalBlocks += removeRun(run);
  // Called on every landing that gets this far, with 0 when nothing was cleared, and after the
  // rows have moved down and the special count is updated.
  if (clearCallback) clearCallback(run.count);
  if (run.count > 0) playEffect("music/clean.mp3");
  return run.count;
}

// Removes the rows of the run, moves the rows above down and returns the special cells removed.
int ElsfkBackgroundBoard::removeRun(const ClearRun& run) {
  int specials = 0;
  // Counted first, since the loop below overwrites these rows.
  for (int r = run.first; r < run.first + run.count; ++r) {
    specials +=
        static_cast<int>(std::count_if(rowCells[r].begin(), rowCells[r].end(), [](const ElsfkCell& cell) {
          return cell.tag() == ElsfkCell::kSpecialTag;
        }));
  }
  // Going upwards, each source row is read before it is overwritten. For first 2 and count 2, row
  // 4 moves to 2 and row 5 to 3, and the top two rows end up empty. The count must be above 0,
  // which clearLine() ensures.
  for (int t = run.first; t <= elsfk::kTopRow; ++t) {
    const int from = t + run.count;
    if (from <= elsfk::kTopRow) {
      rowMasks[t] = rowMasks[from];
      rowCells[t] = std::move(rowCells[from]);
    } else {
      rowMasks[t] = 0;
      rowCells[t].clear();
    }
  }
  emit(ElsfkEvent::Kind::RowsCleared, {}, run.first, run.count);
  return specials;
}

// Spawns from the front of the queue. After a win the board is paused first, so the new piece
// appears but does not fall by itself.
void ElsfkBackgroundBoard::addNewTetromino() {
  if (globals_.isWin) paused = 1;
  ElsfkTetromino::destory(piece_);
  if (!globals_.g_array.empty()) globals_.g_array.pop_front();
  globals_.isBigBlockCreate = 1;
  piece_ =
      ElsfkTetromino::create(nextTypes[0], static_cast<float>(cellSize), rowMasks, false, globals_, random_);
  // Normally a queue of 3, 5, 1 gives piece 3 and becomes 5, 1 and a new draw. With isFH set the
  // queue stays, so the next spawn gives 3 again; the flag holds for one spawn.
  if (globals_.isFH) {
    globals_.isFH = 0;
  } else {
    std::rotate(nextTypes.begin(), nextTypes.begin() + 1, nextTypes.end());
    nextTypes.back() = randomType();
  }
  if (nextCallback) nextCallback(nextTypes);
  // A new piece must be able to move down one row at once; if it cannot, the well is full and the
  // game ends.
  if (piece_ && piece_->drop(rowMasks)) {
    piece_->createTargetBlockNode(rowMasks);
    emit(ElsfkEvent::Kind::Spawned);
    chain_.fall(dropInterval);
    return;
  }
  ElsfkTetromino::destory(piece_);
  onGameOver();
}

bool ElsfkBackgroundBoard::setLevel(int level) {
  ElsfkDefine& book = ElsfkDefine::getInstance();
  const std::vector<std::string>* rows = nullptr;
  switch (globals_.selectGameType) {
    case ElsfkMode::Level:
      rows = book.levelRows(level);
      break;
    case ElsfkMode::Endgame:
      rows = book.cjLevelRows(level);
      break;
    case ElsfkMode::Stage:
      rows = book.mdLevelRows(level);
      break;
    default:
      break;
  }
  if (!rows) {
    gh::log("ElsfkBackgroundBoard::setLevel no pattern for level %d in mode %d", level,
            static_cast<int>(globals_.selectGameType));
    return false;
  }
  if (rows->size() > static_cast<size_t>(elsfk::kRows)) {
    gh::log("ElsfkBackgroundBoard::setLevel level %d has %zu rows", level, rows->size());
    return false;
  }
  // Masks are built and checked in full before the well is touched, so a bad row leaves the old
  // contents as they were.
  elsfk::RowMasks masks{};
  for (size_t n = 0; n < rows->size(); ++n) {
    masks[n] = startBlock((*rows)[n]);
    if (masks[n] < 0) return false;
  }
  rowMasks = masks;
  for (auto& row : rowCells) row.clear();
  for (size_t n = 0; n < rows->size(); ++n) {
    const std::string& text = (*rows)[n];
    for (size_t j = 0; j < kPatternWidth; ++j) {
      if (text[j] == '0') continue;
      // The digit 1 is an ordinary pattern cell, 2 to 9 are special ones. The leftmost character
      // is column 9, matching the bit startBlock() sets for it.
      const auto kind = text[j] == '1' ? ElsfkCell::Kind::Pattern : ElsfkCell::Kind::Special;
      rowCells[n].push_back({static_cast<int>(kPatternWidth - 1 - j), kind, 0, nextCellId_++});
    }
  }
  levelRows = *rows;
  return true;
}

int32_t ElsfkBackgroundBoard::startBlock(const std::string& rowString) {
  const bool digits =
      std::all_of(rowString.begin(), rowString.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (rowString.size() != kPatternWidth || !digits) {
    gh::log("ElsfkBackgroundBoard::startBlock bad pattern row \"%s\"", rowString.c_str());
    return -1;
  }
  // The last character is bit 0: "1000000001" gives 512 + 1 = 513. A valid mask is never negative,
  // which leaves -1 free to report an error.
  int32_t mask = 0;
  for (size_t j = 0; j < kPatternWidth; ++j) {
    if (rowString[j] != '0') mask |= 1 << (kPatternWidth - 1 - j);
  }
  return mask;
}

void ElsfkBackgroundBoard::deleBlack() {
  if (gameOver_) return;  // an undo would spawn and play on behind the result screen
  chain_.stop();
  rowMasks = savedRowMasks;
  rowCells = savedRowCells;
  // The snapshot equals the well just restored, so in Classic mode the next landing keeps it
  // instead of saving again.
  skipNextSave = 1;
  // Must follow the restore, because the new piece is tested against rowMasks. It also replaces
  // the piece that was falling.
  addNewTetromino();
  for (auto& row : rowCells) {
    std::erase_if(row, [this](const ElsfkCell& cell) {
      return std::any_of(landedCells.begin(), landedCells.end(),
                         [&cell](const ElsfkCell& landed) { return landed.id == cell.id; });
    });
  }
  landedCells.clear();
  emit(ElsfkEvent::Kind::Undone);
}

void ElsfkBackgroundBoard::delMemory() {
  ElsfkTetromino::destory(piece_);
  chain_.stop();
}

void ElsfkBackgroundBoard::onGameOver() {
  chain_.stop();
  // Set before the event and the callback, so a listener already sees isGameOver() as true and
  // moves are refused.
  gameOver_ = true;
  emit(ElsfkEvent::Kind::GameOver);
  if (overCallback) overCallback();
}

// Hands over the queue and leaves it empty, so an event is delivered once.
std::vector<ElsfkEvent> ElsfkBackgroundBoard::takeEvents() { return std::exchange(events_, {}); }

int ElsfkBackgroundBoard::randomType() { return random_.uniformInt(0, elsfk::kTypeCount - 1); }

void ElsfkBackgroundBoard::emit(ElsfkEvent::Kind kind, std::string name, int first, int count) {
  events_.push_back({kind, std::move(name), first, count});
}

void ElsfkBackgroundBoard::playEffect(const char* name) {
  // Sound goes out as an event like the rest; with sound switched off none is queued.
  if (globals_.g_isSetSound) emit(ElsfkEvent::Kind::Sound, name);
}

}  // namespace gh

#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "games/blocks/ElsfkCell.h"
#include "games/blocks/ElsfkDropChain.h"
#include "games/blocks/ElsfkEvent.h"
#include "games/blocks/ElsfkRowMasks.h"
#include "games/blocks/ElsfkTetromino.h"

namespace gh {

class Clock;
class Random;
class SettingsStore;
struct ElsfkGlobals;

// The well: row masks and cells, the current piece, the timed drop chain, landing, row clearing,
// the queue of coming types, level patterns and the one-step undo. The screen times the chain by
// calling advance() and mirrors rowCells and the piece; takeEvents() says what to animate and send.
class ElsfkBackgroundBoard {
 public:
  using RowCells = std::array<std::vector<ElsfkCell>, elsfk::kRows>;
  struct ClearRun {
    int first = 0;
    int count = 0;
  };
  static constexpr float kDefaultDropInterval = 0.75f;

  // The random source is seeded from the clock here, as the type queue is drawn.
  static std::unique_ptr<ElsfkBackgroundBoard> create(int cellSize, ElsfkGlobals& globals,
                                                      SettingsStore& store, Random& random, Clock& clock);
  ElsfkBackgroundBoard(int cellSize, ElsfkGlobals& globals, SettingsStore& store, Random& random,
                       Clock& clock);

  // Begins a game in the mode of selectGameType; false (nothing spawned) when its level has no pattern.
  bool start();

  // Forwarded to the current piece; false once the game is over.
  bool left();
  bool right();
  bool roration();
  // The piece falls straight to its landing row (the ghost's) and lands at once, scored as any
  // landing; false when nothing can drop (no piece, paused, the game over).
  bool hardDrop();
  void pasueDrop();
  void continueDrop();

  // Spends `seconds` of the timed chain, running each step that falls due (nothing while paused).
  void advance(float seconds);
  // Stops the chain, or starts it afresh with a full drop interval (the down button does both).
  void stopDrop() { chain_.stop(); }
  void restartDrop();
  const ElsfkDropChain& chain() const { return chain_; }

  void tetrominoMove();
  void setNextTetromino();
  bool addToBg();
  int clearLine();
  void addNewTetromino();

  // Loads the pattern of `level` from the current mode's table; false with a log line when the
  // table has no such level or a row is bad (the well is then unchanged).
  bool setLevel(int level);
  // The mask of a pattern row; -1 with a log line when the row is not 10 digits.
  static int32_t startBlock(const std::string& rowString);
  // The lowest run of adjacent full rows (count 0 when no row is full).
  static ClearRun findClearRun(const elsfk::RowMasks& rowMasks);

  // Undoes the last landing (nothing once the game is over).
  void deleBlack();
  void delMemory();
  void onGameOver();

  std::vector<ElsfkEvent> takeEvents();
  ElsfkTetromino* current() { return piece_.get(); }
  const ElsfkTetromino* current() const { return piece_.get(); }
  bool isGameOver() const { return gameOver_; }

  elsfk::RowMasks rowMasks{};
  RowCells rowCells;
  elsfk::RowMasks savedRowMasks{};
  RowCells savedRowCells;
  uint8_t skipNextSave = 1;
  float dropInterval = kDefaultDropInterval;
  uint8_t paused = 0;
  int cellSize;
  std::array<int, 3> nextTypes{};
  std::vector<ElsfkCell> landedCells;
  int32_t lastCleared = 0;
  std::vector<std::string> levelRows;

  std::function<void(int)> clearCallback;
  std::function<void(const std::array<int, 3>&)> nextCallback;
  std::function<void()> overCallback;

 private:
  // The landing once the piece can fall no further: the next piece, or the game's end.
  void land();
  int randomType();
  void saveForUndo();
  bool placeShapeRows(const ElsfkTetromino& piece);
  int removeRun(const ClearRun& run);
  void emit(ElsfkEvent::Kind kind, std::string name = {}, int first = 0, int count = 0);
  void playEffect(const char* name);

  ElsfkGlobals& globals_;
  SettingsStore& store_;
  Random& random_;
  std::unique_ptr<ElsfkTetromino> piece_;
  ElsfkDropChain chain_;
  std::vector<ElsfkEvent> events_;
  int nextCellId_ = 1;
  bool gameOver_ = false;
};

}  // namespace gh

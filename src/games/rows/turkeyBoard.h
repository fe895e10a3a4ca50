#pragma once
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "games/rows/turkeyBlock.h"
#include "games/rows/turkeyEvent.h"
#include "games/rows/turkeyLevel.h"
#include "games/rows/turkeyRole.h"

namespace gh {

class Clock;
class Random;

// The row-sliding board: 8 columns × 10 rows of blocks one row high, the slide rule and the settle
// cycle (fall, clear, new row). It reports what happened as events and asks the screen to time
// each wait of the settle: after pendingWait() seconds the screen calls continueSettle().
class turkeyBoard {
 public:
  static constexpr int kCols = 8;
  static constexpr int kRows = 10;
  static constexpr int kTopRow = kRows - 1;
  // Patterns the generator addresses (1–180) and the first boards (30–69).
  static constexpr size_t kPatternsNeeded = 181;

  // Screen geometry of the grid: bottom-left corner of cell (row, col).
  static constexpr int kGridLeft = 73;
  static constexpr int kGridBottom = 285;
  static constexpr int kCellSize = 50;
  // Drag targets are counted from a line 3 units left of the grid.
  static constexpr int kDragLeft = 70;

  // Waits of the settle cycle and the lengths of the animations the events stand for.
  static constexpr double kBeforeFallSeconds = 0.2;
  static constexpr double kAfterFallSeconds = 0.3;
  static constexpr double kBeforeNewRowSeconds = 0.2;
  static constexpr double kAfterNewRowSeconds = 0.6;
  static constexpr double kClearWaitSeconds = 1.0;
  static constexpr double kFlashWaitSeconds = 1.3;
  static constexpr double kRaiseSeconds = 0.5;
  static constexpr double kFallSeconds = 0.2;
  static constexpr double kClearSeconds = 1.0;
  static constexpr double kFlashSeconds = 1.2;

  static constexpr const char* kMoveSound = "turkeyBlock/music/move.mp3";
  static constexpr const char* kRemoveSound = "turkeyBlock/music/remove.mp3";
  static constexpr const char* kComboSound = "turkeyBlock/music/ow.mp3";
  static constexpr const char* kFlashSound = "turkeyBlock/music/flash.mp3";

  using Map = std::array<std::array<int, kCols>, kRows>;

  // levelNumber is 1 + the level chosen in the hall; it fixes the colour count for the game.
  turkeyBoard(Random& random, Clock& clock, int levelNumber,
              const std::vector<turkeyLevel>& levels = turkeyLevel::s_levelVec,
              const std::vector<std::shared_ptr<turkeyRole>>& roles = turkeyRole::s_roleVec);

  // Whether the lists hold every pattern the game addresses, each with whole entries of valid shapes.
  static bool contentReady(const std::vector<turkeyLevel>& levels,
                           const std::vector<std::shared_ptr<turkeyRole>>& roles);

  // Builds the first board and starts its settle; false (board untouched) when the content is short.
  bool initMap();
  // Raises every block one row and places a new pattern at the bottom.
  void addRole();
  // Position of the next row pattern for a level.
  int randNum(int level);
  // Places one block; its id, or 0 when the shape index is not in the role list.
  int addBlock(int shapeIndex, int row, int col, int colour);
  // For the props and the end of the game: takes a block off without score or event and rebuilds
  // the maps; false when no block has that id.
  bool removeBlock(int id);
  // Recolours a block in place (the flash prop's chosen block becomes lightning).
  bool setBlockColour(int id, int colour);
  void updateMapData();
  void resetMapData();

  // Touch handlers, in screen coordinates. touchBegan selects a block (true) unless the board is
  // settling, a prop runs or the game is over; touchEnded starts the settle after a real slide.
  bool touchBegan(float x, float y);
  void touchMoved(float x, float y);
  void touchEnded();
  // Whether the selected block may move one column right (or left).
  bool isCanMove(bool right) const;

  bool is_moveRole() const;
  void moveRoleByMapData();
  // Moves the block starting at (row, col) down one row; false when none starts there.
  bool moveDown(int row, int col);
  bool is_removeRole() const;
  void removeRole();
  void removeRoleSpriteVecByRow(int row);
  void lightningBlock(int row, int col, int width);
  void findAllBlock(int row, int col);
  void removeRoleByRowAndCol(int row, int col);
  bool isRemoveAll() const;
  bool isGameOver() const;
  // The first empty row from the bottom, 0 when none is empty.
  int toothActionRow() const;

  // The settle cycle. manageRoleAction starts it while busy; every step ends by asking for a wait.
  void manageRoleAction();
  void downFunc();
  void unDownFunc();
  // The wait the screen is to time before continueSettle(); none while no settle runs.
  std::optional<double> pendingWait() const { return pendingWait_; }
  void continueSettle();

  // Events since the last call, oldest first.
  std::vector<turkeyEvent> takeEvents();

  const std::vector<turkeyBlock>& blocks() const { return blocks_; }
  const turkeyBlock* findBlock(int id) const;
  const turkeyBlock* selectedBlock() const;
  const Map& occupancy() const { return occ_; }
  const Map& widths() const { return wid_; }
  int level() const { return level_; }
  void setLevel(int level) { level_ = level; }
  int colourCount() const { return colourCount_; }
  int currentPattern() const { return currentPattern_; }
  int comboCount() const { return combo_; }
  double removalWait() const { return removalWait_; }
  bool busy() const { return busy_; }
  void setBusy(bool busy) { busy_ = busy; }
  bool rowPending() const { return rowPending_; }
  bool gameOver() const { return gameOver_; }
  void setGameOver(bool over) { gameOver_ = over; }
  bool noScore() const { return noScore_; }
  void setNoScore(bool noScore) { noScore_ = noScore; }
  bool propActive() const { return propActive_; }
  void setPropActive(bool active) { propActive_ = active; }

 private:
  enum class SettleStep { None, Fall, CheckFull, AfterRemoval, NewRow, Finish };

  void placePattern(int position);
  bool rowFull(int row) const;
  bool canFall(int row, int col, int width) const;
  bool cellOccupied(int row, int col) const;
  turkeyBlock* blockAt(int row, int col);
  turkeyBlock* mutableBlock(int id);
  void eraseBlock(int id);
  void seedOnce();
  void askWait(double seconds, SettleStep next);
  void finishSettle();
  void report(turkeyEvent::Kind kind, const turkeyBlock& block);
  void reportSound(const char* sound);
  void reportValue(turkeyEvent::Kind kind, int value);

  Random& random_;
  Clock& clock_;
  const std::vector<turkeyLevel>& levels_;
  const std::vector<std::shared_ptr<turkeyRole>>& roles_;

  std::vector<turkeyBlock> blocks_;
  int nextId_ = 1;
  Map occ_{};
  Map wid_{};
  int level_;
  int colourCount_;
  int currentPattern_ = 0;

  int selectedId_ = 0;
  int startRow_ = 0;
  int startCol_ = 0;
  int endRow_ = 0;
  int endCol_ = 0;
  bool touching_ = false;
  bool moved_ = false;
  bool busy_ = false;
  bool rowPending_ = false;
  bool gameOver_ = false;
  bool noScore_ = false;
  bool propActive_ = false;
  int combo_ = 0;
  double removalWait_ = kClearWaitSeconds;

  SettleStep step_ = SettleStep::None;
  std::optional<double> pendingWait_;
  std::vector<turkeyEvent> events_;
};

}  // namespace gh

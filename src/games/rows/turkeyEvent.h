#pragma once
#include <string>

namespace gh {

// What the board did, in order, for the screen to animate and sound.
struct turkeyEvent {
  enum class Kind {
    BlockAdded,    // new block (row, col, width, type, colour); lightning blocks get the flash effect
    BlockSlid,     // block moved one column by a drag, to (row, col), at once
    BlockRaised,   // block moved up one row, to (row, col), over kRaiseSeconds
    BlockFell,     // block moved down one row, to (row, col), over kFallSeconds
    BlockCleared,  // block of a full row fades out with the removal particles over kClearSeconds
    BlockFlashed,  // block destroyed by lightning: flash effect, gone after kFlashSeconds
    Score,         // addScore(row, col, width)
    Combo,         // removeAddupTipsByTag(value)
    Sound,         // play the effect `sound`
    Teeth,         // touchActionByRow(value)
    GameOver,      // the settle ended with a block in the top row: revive or end the game
  };

  Kind kind = Kind::BlockAdded;
  int blockId = 0;
  int row = 0;
  int col = 0;
  int width = 0;
  int type = 0;
  int colour = 0;
  int value = 0;
  std::string sound;
};

}  // namespace gh

#pragma once
#include <cstdint>
#include <deque>

namespace gh {

// The four modes of the game, as the hall sets them in selectGameType (a signed 32-bit value).
enum class ElsfkMode : int32_t { Classic = 0, Level = 1, Endgame = 2, Stage = 3 };

// Values the falling-block board shares with the game screen for the whole process.
// Tests and tools make their own instance; the game uses instance().
struct ElsfkGlobals {
  static ElsfkGlobals& instance();

  int32_t parsentMaxRow = 20;     // lowest empty row after the last landing; never reset
  int32_t NowSpecicalBlocks = 0;  // special cells cleared in this game
  uint8_t isClear = 0;            // the last landing cleared rows, or an undo happened
  uint8_t isWin = 0;              // the level is won; the next spawn pauses the board
  uint8_t isFH = 0;               // after an undo: the next spawn keeps the type queue
  uint8_t isLongTounch = 0;       // a move or down button is held
  uint8_t isBigBlockCreate = 0;   // the piece being made is the falling one
  std::deque<int> g_array;        // colour queue; outlives games
  uint8_t g_isSetSound = 0;       // sound-effect switch
  ElsfkMode selectGameType = ElsfkMode::Classic;
  int32_t canju_level = 1;
  int32_t manda_level = 1;
};

}  // namespace gh

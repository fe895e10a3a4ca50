#pragma once
#include <string>

namespace gh {

// What the board did, for the screen to animate or to pass on.
struct ElsfkEvent {
  enum class Kind {
    Sound,        // play `name` when effects are on (the board already checked the switch)
    Custom,       // send the custom event `name` (for example "backStepL")
    Landed,       // the piece's cells joined the rows (see landedCells)
    RowsCleared,  // rows first .. first + count - 1 removed; the rows above move down by count
    Spawned,      // a new falling piece exists
    Undone,       // the rows were restored to the state before the last landing
    GameOver,
  };
  Kind kind;
  std::string name;
  int first = 0;
  int count = 0;
};

}  // namespace gh

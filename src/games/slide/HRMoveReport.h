#pragma once
#include <vector>

#include "games/slide/HRGrid.h"

namespace gh {

enum class HRSlide { kDown, kUp, kLeft, kRight };

// What one finished touch on the board did, for the screen to animate, sound and show.
struct HRMoveReport {
  bool handled = false;  // false: the touch did not begin on the board, nothing below applies
  HRSlide slide = HRSlide::kDown;
  int distance = 0;
  bool stepCounted = false;
  int steps = 0;  // the step count after this touch
  HRSlideResult result = kSlideNone;
  const char* sound = nullptr;  // "music/move.wav", "music/true.mp3", or nullptr for silence
  std::vector<HRTileMove> moves;
  bool solved = false;  // this touch solved the level: stop the clock, store the records
};

}  // namespace gh

#pragma once
#include "platform/Node.h"

// Whole numbers on digit labels (a TextAtlas widget or a LabelAtlas): counters, clocks and wallet
// figures are drawn from a digit sheet, never as a system-font text made anew at every change.
class DigitCounter {
 public:
  static constexpr float kDefaultStep = 0.05f;

  // Shows VALUE; false (with a log line) when LABEL is not a digit label.
  static bool set(gh::Node* label, long long value);
  // Counts from FROM to TO over SECONDS, one change every STEP seconds, ending exactly on TO. A new
  // count on the same label replaces the one running.
  static bool countTo(gh::Node* label, long long from, long long to, float seconds,
                      float step = kDefaultStep);
};

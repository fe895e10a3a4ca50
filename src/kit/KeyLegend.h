#pragma once
#include <string>

#include "platform/Node.h"

// A game's keys, shown where it starts: a small see-through plate that stays a few seconds and
// fades. It takes no touch and stands clear of what the game shows there. Only on a device with
// keys.
class KeyLegend {
 public:
  static constexpr const char* kName = "KeyLegend";
  static constexpr float kShownSeconds = 4.0f;
  static constexpr float kFadeSeconds = 0.5f;

  // The plate of SIZE centred at AT on SCREEN at Z; the text wraps inside it.
  static void show(gh::Node* screen, const std::string& keys, gh::Vec2 at, gh::Size size, int z);
};

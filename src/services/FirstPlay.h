#pragma once
#include <string>

#include "platform/SettingsStore.h"

// A game's first entry: its "how to play" shows then and never again, as the store remembers.
class FirstPlay {
 public:
  static std::string seenKey(const std::string& game);
  // True the first time it is asked for GAME, which it then marks as seen (flushed); false after.
  static bool takeFirst(gh::SettingsStore& store, const std::string& game);
};

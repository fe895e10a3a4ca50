#pragma once
#include <limits>
#include <string>

#include "platform/SettingsStore.h"

// Reads KEY as a whole number within [LOW, HIGH]. A key never written reads as FALLBACK. A stored
// text that is not exactly such a number is damaged: it reads as the nearest bound (a fraction is
// cut to its whole part), or as FALLBACK when it is no number at all, with a log line that names
// the key and the text (once per run for each such value).
int readStoredInt(const gh::SettingsStore& store, const std::string& key, int low, int high, int fallback);

// The same, saying whether the stored text was damaged (for a screen that tells the player).
struct StoredInt {
  int value;
  bool damaged;
};
StoredInt readCheckedInt(const gh::SettingsStore& store, const std::string& key, int low, int high,
                         int fallback);

// The most a stored count or score may hold.
inline constexpr int kMostStored = std::numeric_limits<int>::max();
// HELD + N, held within 0 ... kMostStored, so a score or a count never wraps.
int addBounded(int held, int n);

#pragma once
#include "platform/SettingsStore.h"

// Pays rewards into the shared wallet ("system_prop_%d" by prop id). Writes go to memory only: a
// reward is flushed together with the state that says it was given, so it lands exactly once.
class RewardWallet {
 public:
  static constexpr int kOwned = -1;
  static constexpr int kNotes = 1;  // the prop id of notes

  // A skin (prop ids 3 to 6) becomes owned; any other item adds COUNT to what the wallet holds.
  static void grant(gh::SettingsStore& store, int propId, int count);
  static bool isSkin(int propId) { return propId >= 3 && propId <= 6; }
};

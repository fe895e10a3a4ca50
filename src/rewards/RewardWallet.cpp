#include "rewards/RewardWallet.h"

#include <string>

void RewardWallet::grant(gh::SettingsStore& store, int propId, int count) {
  const std::string key = "system_prop_" + std::to_string(propId);
  store.setInt(key, isSkin(propId) ? kOwned : store.getInt(key, 0) + count);
}

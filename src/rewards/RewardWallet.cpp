/*
 * Pays a prize by rewriting one integer in the store; for a skin, COUNT is ignored.
 */
#include "rewards/RewardWallet.h"

#include <string>

#include "app/SharedKeys.h"

void RewardWallet::grant(gh::SettingsStore& store, int propId, int count) {
  const std::string key = keys::propKey(propId);
  store.setInt(key, isSkin(propId) ? kOwned : store.getInt(key, 0) + count);
}

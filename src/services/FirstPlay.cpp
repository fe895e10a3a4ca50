/*
 * Answers true once per game by keeping a flag under that game's own key, written before the
 * answer is returned.
 */
#include "services/FirstPlay.h"

#include "services/SharedKeys.h"

std::string FirstPlay::seenKey(const std::string& game) { return keys::kHowToSeenPrefix + game; }

bool FirstPlay::takeFirst(gh::SettingsStore& store, const std::string& game) {
  const std::string key = seenKey(game);
  if (store.getBool(key, false)) return false;
  store.setBool(key, true);
  store.flush();
  return true;
}

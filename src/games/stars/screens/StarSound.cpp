/*
 * Keeps a copy of two stored switches and plays effects by it, so a change in the store counts
 * only after the next read().
 */
#include "games/stars/screens/StarSound.h"

#include "games/stars/StarKeys.h"
#include "platform/Audio.h"
#include "platform/SettingsStore.h"

void StarSound::read() {
  const gh::SettingsStore& store = gh::SettingsStore::instance();
  effectsOn_ = store.getInt(keys::stars::kEffectsOff, 0) == 0;
  musicOn_ = store.getInt(keys::stars::kMusicOff, 0) == 0;
}

void StarSound::effect(const std::string& path) const {
  if (effectsOn_) gh::Audio::engine().playEffect(path);
}

void StarSound::preload(const std::string& path) { gh::Audio::engine().preloadEffect(path); }

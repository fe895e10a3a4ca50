/*
 * Copies the saved "off" switches into "on" flags and plays effects by that copy, so a changed
 * switch counts only after the next read.
 */
#include "games/stars/screens/StarSound.h"

#include "games/stars/StarSave.h"
#include "platform/Audio.h"

void StarSound::read() {
  const gh::StarSave save = gh::StarSave::shared();
  effectsOn_ = !save.effectsOff();
  musicOn_ = !save.musicOff();
}

void StarSound::effect(const std::string& path) const {
  if (effectsOn_) gh::Audio::engine().playEffect(path);
}

void StarSound::preload(const std::string& path) { gh::Audio::engine().preloadEffect(path); }

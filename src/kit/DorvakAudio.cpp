/*
 * Passes sound calls on to the audio engine, most of them only while the stored music switch is
 * on.
 */
#include "kit/DorvakAudio.h"

#include "platform/Audio.h"
#include "platform/SettingsStore.h"
#include "services/SharedKeys.h"

DorvakAudio* DorvakAudio::getInstance() {
  // Never deleted, so the pointer stays valid until the program ends.
  static DorvakAudio* instance = new DorvakAudio();
  return instance;
}

bool DorvakAudio::soundOn() { return gh::SettingsStore::instance().getBool(keys::kMusicOn, true); }

void DorvakAudio::playBackgroundMusic(const std::string& path, bool loop) {
  // A call made while the switch is off is dropped, not remembered; SettingLayer::setMusic()
  // starts the music itself after switching on.
  if (soundOn()) gh::Audio::engine().playBackgroundMusic(path, loop);
}

void DorvakAudio::playEffect(const std::string& path) {
  // The music switch governs effects too.
  if (soundOn()) gh::Audio::engine().playEffect(path, false, 1.0f, 0.0f, 1.0f);
}

void DorvakAudio::pauseBackgroundMusic() {
  if (soundOn()) gh::Audio::engine().pauseBackgroundMusic();
}

void DorvakAudio::resumeBackgroundMusic() {
  if (soundOn()) gh::Audio::engine().resumeBackgroundMusic();
}

// Not gated, since setMusic() stores false before it calls this.
void DorvakAudio::stopBackgroundMusic() { gh::Audio::engine().stopBackgroundMusic(false); }

void DorvakAudio::pauseAllEffects() {
  if (soundOn()) gh::Audio::engine().pauseAllEffects();
}

void DorvakAudio::resumeAllEffects() {
  if (soundOn()) gh::Audio::engine().resumeAllEffects();
}

void DorvakAudio::stopAllEffects() {
  if (soundOn()) gh::Audio::engine().stopAllEffects();
}

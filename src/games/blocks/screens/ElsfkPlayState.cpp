/*
 * Gates sound on two switches: effects ask the model's globals, music asks the one state object
 * built on first use.
 */
#include "games/blocks/screens/ElsfkPlayState.h"

#include "games/blocks/ElsfkGlobals.h"
#include "platform/Audio.h"

namespace {
constexpr const char* kMusic = "music/bj.mp3";
}

ElsfkPlayState& ElsfkPlayState::instance() {
  static ElsfkPlayState state;
  return state;
}

namespace elsfkSound {

void playEffect(const std::string& path) {
  if (gh::ElsfkGlobals::instance().g_isSetSound) gh::Audio::engine().playEffect(path);
}

void playMusic() {
  gh::AudioEngine& audio = gh::Audio::engine();
  if (!ElsfkPlayState::instance().g_isSetMusic) {
    // Switching music off also has to silence a track that is already playing.
    audio.stopBackgroundMusic();
    return;
  }
  audio.playBackgroundMusic(kMusic, true);
}

void setBJMusic() {
  if (ElsfkPlayState::instance().g_isSetMusic) gh::Audio::engine().stopAllEffects();
}

}  // namespace elsfkSound

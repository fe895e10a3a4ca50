#pragma once
#include <cstdint>
#include <string>

// The screens' process-wide values beside the model's: revives left, the stage chosen in the hall
// and the music switch. They outlive every screen.
struct ElsfkPlayState {
  static constexpr int32_t kRevives = 2;

  static ElsfkPlayState& instance();

  int32_t reviveNum = kRevives;
  int32_t manda_whGame = 1;
  uint8_t g_isSetMusic = 0;
};

// The game's own sound switches: effects only while "setsound" was on, music while "setmusic" was.
namespace elsfkSound {
void playEffect(const std::string& path);
void playMusic();
// "stop effects" of the game's ways out: all effects stop while the music switch is on.
void setBJMusic();
}  // namespace elsfkSound

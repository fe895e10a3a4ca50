#pragma once
#include <string>

// The hub's audio wrapper: plays only while "music_on" is true, read anew on every call.
// stopBackgroundMusic acts always.
class DorvakAudio {
 public:
  static DorvakAudio* getInstance();

  void playBackgroundMusic(const std::string& path, bool loop);
  void playEffect(const std::string& path);
  void pauseBackgroundMusic();
  void resumeBackgroundMusic();
  void stopBackgroundMusic();
  void pauseAllEffects();
  void resumeAllEffects();
  void stopAllEffects();

 private:
  DorvakAudio() = default;
  static bool soundOn();
};

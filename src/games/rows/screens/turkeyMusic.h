#pragma once
#include <string>

// The row game's own sound switches: on at every start of the app, never stored, independent of the
// hub's "music_on".
extern unsigned char m_music;
extern unsigned char m_sound;

// The row game's sound player: music and effects pass only while their switch is on.
class turkeyMusic {
 public:
  static turkeyMusic* getInstance();

  // Loops FILE as background music while m_music is set.
  void music(const std::string& file);
  // Plays FILE once while m_sound is set.
  void sound(const std::string& file);

  // The music switch of the hall's panel and the pause popup.
  static void setMusicOn(bool on);
  static void setSoundOn(bool on);

 private:
  turkeyMusic() = default;
};

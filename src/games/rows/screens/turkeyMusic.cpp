/*
 * Gates the row game's music and effects on two global switches: a request made while its switch
 * is off is dropped, and the music switch also pauses or resumes the background music at once.
 */
#include "games/rows/screens/turkeyMusic.h"

#include "platform/Audio.h"

unsigned char m_music = 1;
unsigned char m_sound = 1;

turkeyMusic* turkeyMusic::getInstance() {
  static turkeyMusic* instance = new turkeyMusic();
  return instance;
}

void turkeyMusic::music(const std::string& file) {
  if (m_music) gh::Audio::engine().playBackgroundMusic(file, true);
}

void turkeyMusic::sound(const std::string& file) {
  if (m_sound) gh::Audio::engine().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void turkeyMusic::setMusicOn(bool on) {
  m_music = on ? 1 : 0;
  if (on)
    gh::Audio::engine().resumeBackgroundMusic();
  else
    gh::Audio::engine().pauseBackgroundMusic();
}

void turkeyMusic::setSoundOn(bool on) { m_sound = on ? 1 : 0; }

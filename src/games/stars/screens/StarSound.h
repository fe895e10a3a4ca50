#pragma once
#include <string>

// The star game's own sound switches, read when a game screen opens: "yx_isSelect" non-zero turns
// the effects off, "yy_isSelect" non-zero the music. The game plays through the platform's audio.
class StarSound {
 public:
  // Reads both switches anew.
  void read();
  bool effectsOn() const { return effectsOn_; }
  bool musicOn() const { return musicOn_; }
  // Plays PATH as an effect when effects are on.
  void effect(const std::string& path) const;
  static void preload(const std::string& path);

 private:
  bool effectsOn_ = true;
  bool musicOn_ = true;
};

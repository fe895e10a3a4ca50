#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ArtManifest.h"

namespace gh::art {

// Synthesises the short sounds of the manifest: mono, 16-bit, 22 050 Hz.
class SoundSynth {
 public:
  static constexpr int kRate = 22050;

  // The samples of a sound entry; empty with ERROR set when a setting is malformed.
  static std::vector<int16_t> synthesize(const ArtEntry& entry, std::string& error);
  // Bit rates of the MP3 files: the short sounds, and the songs' music.
  static constexpr int kEffectKilobits = 48;
  static constexpr int kSongKilobits = 40;

  // Writes a WAV file; false when it cannot be written.
  static bool writeWav(const std::string& path, const std::vector<int16_t>& samples);
  // An MP3 file for a name ending in ".mp3", else a WAV file.
  static bool writeSound(const std::string& path, const std::vector<int16_t>& samples, int kilobitsPerSecond);
};

}  // namespace gh::art

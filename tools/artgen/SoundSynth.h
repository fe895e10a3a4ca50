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
  // Writes a WAV file; false when it cannot be written.
  static bool writeWav(const std::string& path, const std::vector<int16_t>& samples);
};

}  // namespace gh::art

#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace gh::art {

// Encodes mono 16-bit samples as an MP3 file of about the given average bit rate. Its first frame carries the
// encoder's tag (the encoder delay and the padding of the last frame), from which a gapless decoder
// gives back exactly the samples encoded. False when the encoder fails or the file cannot be written.
bool writeMp3(const std::string& path, const std::vector<int16_t>& samples, int rate, int kilobitsPerSecond);

}  // namespace gh::art

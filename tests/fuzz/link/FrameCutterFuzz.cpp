// The stream cutter over any received bytes, fed in pieces whose sizes come from the input: every
// frame handed on lies inside what was appended, and what is kept stays bounded.
#include <cstdint>
#include <cstdlib>

#include "net/link/FrameCutter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  gh::FrameCutter cutter;
  const size_t piece = 1 + data[0] % 64;
  size_t handed = 0;
  for (size_t at = 1; at < size; at += piece) {
    const size_t n = at + piece <= size ? piece : size - at;
    const bool ok = cutter.append(data + at, n, [&](const uint8_t* frame, int length) {
      if (!frame || length < gh::FrameCutter::kHeaderLength) std::abort();
      handed += static_cast<size_t>(length);
    });
    if (!ok) return 0;  // an impossible header ends the stream
    if (handed + cutter.buffered() > size) std::abort();
    if (cutter.buffered() > size_t{gh::FrameCutter::kMaxBodyLength} + gh::FrameCutter::kHeaderLength + piece)
      std::abort();
  }
  return 0;
}

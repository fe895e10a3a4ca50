#pragma once
#include <cstdint>
#include <vector>

// A raw frame as the stream carries it: the 19-byte header (marker, version 10, app version 20,
// flag, body length, plain length) and a body of the given bytes.
inline void putBigEndian(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8)
    out.push_back(static_cast<uint8_t>(value >> shift));
}

inline std::vector<uint8_t> rawFrame(uint8_t flag, int32_t bodyLength, int32_t plainLength,
                                     uint8_t fill = 0x41) {
  std::vector<uint8_t> frame{0x3C, 0x67, 0x2E, 0x94, 0x00, 0x0A};
  putBigEndian(frame, 20, 4);
  frame.push_back(flag);
  putBigEndian(frame, static_cast<uint32_t>(bodyLength), 4);
  putBigEndian(frame, static_cast<uint32_t>(plainLength), 4);
  const int32_t declared = flag == 1 ? bodyLength : plainLength;
  if (declared > 0) frame.insert(frame.end(), static_cast<size_t>(declared), fill);
  return frame;
}

inline std::vector<uint8_t> clearFrame(int32_t bodyLength, uint8_t fill = 0x41) {
  return rawFrame(0, bodyLength, bodyLength, fill);
}

inline std::vector<uint8_t> concat(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

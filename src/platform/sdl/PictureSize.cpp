/*
 * Reads the start of a file and takes the picture size from its header bytes. The PNG reader is
 * tried first, then the JPEG one, and each rejects data without its own signature. Both work on
 * the same buffer, cut to the bytes really read.
 */
#include "platform/sdl/PictureSize.h"

#include <cstdint>
#include <fstream>
#include <vector>

namespace gh {
namespace {
constexpr size_t kHeadBytes = 64 * 1024;  // far enough for a JPEG's frame header after its metadata

// The caller must make sure AT + COUNT lies within the bytes; 01 02 reads as 258.
long bigEndian(const std::vector<uint8_t>& bytes, size_t at, int count) {
  long value = 0;
  for (int i = 0; i < count; ++i) value = (value << 8) | bytes[at + i];
  return value;
}

std::optional<PictureSize> pngSize(const std::vector<uint8_t>& head) {
  static const uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // 24 bytes cover the signature (8), chunk length (4), chunk type (4), width (4) and height (4).
  if (head.size() < 24 || !std::equal(std::begin(kSignature), std::end(kSignature), head.begin()))
    return std::nullopt;
  return PictureSize{bigEndian(head, 16, 4), bigEndian(head, 20, 4)};  // IHDR comes first
}

// Walks the JPEG segments to the first start-of-frame marker, which holds the size.
std::optional<PictureSize> jpegSize(const std::vector<uint8_t>& head) {
  if (head.size() < 4 || head[0] != 0xFF || head[1] != 0xD8) return std::nullopt;
  size_t at = 2;
  // Keeps the furthest read, the size field's last byte at AT + 8, inside the buffer.
  while (at + 9 < head.size()) {
    if (head[at] != 0xFF) return std::nullopt;
    const uint8_t marker = head[at + 1];
    // C4, C8 and CC fall in the same range but do not start a frame.
    const bool startOfFrame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    // Height is stored before width.
    if (startOfFrame) return PictureSize{bigEndian(head, at + 7, 2), bigEndian(head, at + 5, 2)};
    // The length counts its own two bytes but not the marker: a segment at 2 with length 16 leads
    // to 20.
    at += 2 + static_cast<size_t>(bigEndian(head, at + 2, 2));
  }
  return std::nullopt;
}
}  // namespace

std::optional<PictureSize> declaredPictureSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<uint8_t> head(kHeadBytes);
  in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<size_t>(in.gcount()));
  if (auto size = pngSize(head)) return size;
  return jpegSize(head);
}

}  // namespace gh

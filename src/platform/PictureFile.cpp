#include "platform/PictureFile.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string_view>
#include <vector>

#include "platform/Log.h"

namespace gh {
namespace {
constexpr size_t kHeadBytes = 64 * 1024;  // far enough for a JPEG's frame header after its metadata

using Bytes = std::vector<uint8_t>;

long bigEndian(const Bytes& bytes, size_t at, int count) {
  long value = 0;
  for (int i = 0; i < count; ++i) value = (value << 8) | bytes[at + i];
  return value;
}

long littleEndian(const Bytes& bytes, size_t at, int count) {
  long value = 0;
  for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[at + i];
  return value;
}

bool startsWith(const Bytes& bytes, std::string_view prefix) {
  return bytes.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), bytes.begin(),
                    [](char a, uint8_t b) { return static_cast<uint8_t>(a) == b; });
}

std::optional<PictureHeader> pngHeader(const Bytes& head) {
  if (head.size() < 24 || !startsWith(head, "\x89PNG\r\n\x1a\n")) return std::nullopt;
  return PictureHeader{"PNG", bigEndian(head, 16, 4), bigEndian(head, 20, 4)};  // IHDR comes first
}

// Walks the JPEG segments to the first start-of-frame marker, which holds the size.
std::optional<PictureHeader> jpegHeader(const Bytes& head) {
  if (head.size() < 4 || head[0] != 0xFF || head[1] != 0xD8) return std::nullopt;
  size_t at = 2;
  while (at + 9 < head.size()) {
    if (head[at] != 0xFF) return std::nullopt;
    const uint8_t marker = head[at + 1];
    const bool startOfFrame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (startOfFrame) return PictureHeader{"JPG", bigEndian(head, at + 7, 2), bigEndian(head, at + 5, 2)};
    at += 2 + static_cast<size_t>(bigEndian(head, at + 2, 2));
  }
  return std::nullopt;
}

// The logical screen, then the blocks up to the first image descriptor: the decoder makes the
// first image at its own declared size.
std::optional<PictureHeader> gifHeader(const Bytes& head) {
  if (head.size() < 13 || !(startsWith(head, "GIF87a") || startsWith(head, "GIF89a"))) return std::nullopt;
  PictureHeader header{"GIF", littleEndian(head, 6, 2), littleEndian(head, 8, 2)};
  size_t at = 13;
  if (head[10] & 0x80) at += 3u << ((head[10] & 0x07) + 1);  // the global colour table
  while (at < head.size()) {
    if (head[at] == 0x2C) {
      if (at + 9 > head.size()) return std::nullopt;
      header.width = std::max(header.width, littleEndian(head, at + 5, 2));
      header.height = std::max(header.height, littleEndian(head, at + 7, 2));
      return header;
    }
    if (head[at] != 0x21 || at + 2 >= head.size()) return std::nullopt;  // only extensions come before
    for (at += 2; at < head.size() && head[at] != 0; at += 1 + head[at]) {
    }
    ++at;
  }
  return std::nullopt;
}

// The info header's size tells the old 16-bit form from the 32-bit ones; a negative height is a
// picture stored top row first.
std::optional<PictureHeader> bmpHeader(const Bytes& head) {
  if (head.size() < 26 || !startsWith(head, "BM")) return std::nullopt;
  if (littleEndian(head, 14, 4) == 12)
    return PictureHeader{"BMP", littleEndian(head, 18, 2), littleEndian(head, 20, 2)};
  const auto width = static_cast<int32_t>(littleEndian(head, 18, 4));
  const auto height = static_cast<int32_t>(littleEndian(head, 22, 4));
  return PictureHeader{"BMP", std::labs(width), std::labs(height)};
}
}  // namespace

std::optional<PictureHeader> readPictureHeader(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  Bytes head(kHeadBytes);
  in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<size_t>(in.gcount()));
  for (auto read : {pngHeader, jpegHeader, gifHeader, bmpHeader})
    if (auto header = read(head)) return header;
  return std::nullopt;
}

SDL_Surface* loadPictureFile(const std::string& path) {
  // A missing file, or one of another format, is the caller's unreadable picture.
  const std::optional<PictureHeader> header = readPictureHeader(path);
  if (!header) return nullptr;
  if (header->width > kMaxPictureSide || header->height > kMaxPictureSide) {
    log("Picture: %s declares %ld x %ld, more than %d x %d; not loaded", path.c_str(), header->width,
        header->height, kMaxPictureSide, kMaxPictureSide);
    return nullptr;
  }
  // The decoder of the format read, never one guessed from other bytes.
  static std::mutex oneAtATime;
  const std::lock_guard<std::mutex> hold(oneAtATime);
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  return file ? IMG_LoadTyped_RW(file, 1, header->type) : nullptr;
}

}  // namespace gh

#pragma once
#include <SDL.h>

#include <optional>
#include <string>

namespace gh {

// Pictures are decoded only in the formats whose header gives their size (PNG, JPEG, GIF, BMP), and
// only when that size is at most kMaxPictureSide on each side, so that a damaged or hostile header
// costs nothing.
constexpr int kMaxPictureSide = 4096;

struct PictureHeader {
  const char* type = "";  // the decoder's name for the format: "PNG", "JPG", "GIF" or "BMP"
  long width = 0, height = 0;
};

// The format and the size a picture file declares, read without decoding it; nothing for other or
// unreadable files. A GIF's size is the larger of its screen and its first image.
std::optional<PictureHeader> readPictureHeader(const std::string& path);

// The decoded picture (the caller frees it); null for a missing file, another format or one that
// does not decode, and, with a log line, for a declared size past the limit. Safe on any thread:
// decodes run one at a time, since the library starts its decoders lazily and unguarded.
SDL_Surface* loadPictureFile(const std::string& path);

}  // namespace gh

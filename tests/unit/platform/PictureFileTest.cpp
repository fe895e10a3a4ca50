/*
 * Builds tiny GIF and BMP files byte by byte, so that a header can claim a size with no pixels
 * behind it, and hands them to the picture loader through a temporary folder. One test checks
 * refusals by the size named in the log; the other writes real pictures with SDL and compares each
 * decoded surface with the size read from its header. Surfaces that come back belong to the test,
 * which frees them.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/PictureFile.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using gh::loadPictureFile;
using gh::readPictureHeader;

namespace {

// Lowest byte first: 8000 (0x1F40) in two bytes becomes 0x40, 0x1F. Bits beyond the given byte
// count are dropped, so a two-byte field holds at most 65535.
std::string littleEndian(unsigned value, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
  return out;
}

// Screen and image sizes are separate fields, so either can claim too much alone. The last literal
// needs its length of 7, because it starts with a zero byte and would otherwise give an empty
// string.
std::string gif(unsigned screenWidth, unsigned screenHeight, unsigned imageWidth, unsigned imageHeight) {
  return "GIF89a" + littleEndian(screenWidth, 2) + littleEndian(screenHeight, 2) + std::string(3, '\0') +
         "!\xF9\x04" + std::string(5, '\0') + "," + std::string(4, '\0') + littleEndian(imageWidth, 2) +
         littleEndian(imageHeight, 2) + std::string("\0\x02\x02\x44\x01\0;", 7);
}

std::string bmp(int width, int height, unsigned infoSize = 40) {
  std::string out = "BM" + littleEndian(0, 4) + littleEndian(0, 4) + littleEndian(14 + infoSize, 4) +
                    littleEndian(infoSize, 4);
  // The 12-byte header has 16-bit sides, the longer one 32-bit sides, where a negative height
  // survives the cast as its two's complement. The zeros fill up to infoSize: 4 + 4 + 4 + 28 = 40.
  if (infoSize == 12) return out + littleEndian(width, 2) + littleEndian(height, 2) + std::string(4, '\0');
  return out + littleEndian(static_cast<unsigned>(width), 4) +
         littleEndian(static_cast<unsigned>(height), 4) + std::string(infoSize - 12, '\0');
}

// Headers of every accepted format that claim more than the limit are refused from the header,
// with the line, whatever the decoder would have allocated; one at the limit is decoded.
TEST(PictureFile, EveryAcceptedFormatIsRefusedFromAHeaderClaimingTooMuch) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* line;  // null: not refused, decoded
  };
  // 65535 x 5 is far fewer pixels than the accepted 4096 x 4096, so a limit on the area alone
  // would not pass this table.
  const Case cases[] = {
      {"GIF screen", gif(8000, 8000, 1, 1), "declares 8000 x 8000"},
      {"GIF image past its screen", gif(1, 1, 65535, 65535), "declares 65535 x 65535"},
      {"BMP", bmp(30000, 30000), "declares 30000 x 30000"},
      {"BMP stored top row first", bmp(30000, -30000), "declares 30000 x 30000"},
      {"BMP, 16-bit header", bmp(65535, 5, 12), "declares 65535 x 5"},
      {"GIF at the limit", gif(4096, 4096, 4096, 4096), nullptr},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = dir.file("picture");
    // The temporary stream closes at the end of the statement, so the loader finds the whole file;
    // the name has no extension to tell the format by.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
    LogCapture logs;
    SDL_Surface* surface = loadPictureFile(path);
    EXPECT_EQ(surface != nullptr, c.line == nullptr);
    SDL_FreeSurface(surface);
    EXPECT_TRUE(c.line ? logs.contains(c.line) : logs.lines().empty());
  }
}

// Small pictures of each accepted format load through their own decoder; another format, though
// the decoder library reads it, is refused.
TEST(PictureFile, SmallPicturesOfTheAcceptedFormatsLoadAndOthersAreRefused) {
  TempDir dir;
  // Unequal sides, so that a swapped width and height would show.
  SDL_Surface* source = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(source, nullptr);
  ASSERT_EQ(IMG_SavePNG(source, dir.file("a.png").c_str()), 0);
  ASSERT_EQ(IMG_SaveJPG(source, dir.file("a.jpg").c_str(), 90), 0);
  ASSERT_EQ(SDL_SaveBMP(source, dir.file("a.bmp").c_str()), 0);
  SDL_FreeSurface(source);
  std::ofstream(dir.file("a.gif"), std::ios::binary) << gif(1, 1, 1, 1);
  // The length keeps the three zero pixel bytes: 11 characters of header and 3 of data make 14.
  std::ofstream(dir.file("a.ppm"), std::ios::binary) << std::string("P6\n1 1\n255\n\0\0\0", 14);
  for (const char* name : {"a.png", "a.jpg", "a.bmp", "a.gif"}) {
    SCOPED_TRACE(name);
    const auto header = readPictureHeader(dir.file(name));
    ASSERT_TRUE(header.has_value());
    SDL_Surface* surface = loadPictureFile(dir.file(name));
    ASSERT_NE(surface, nullptr) << IMG_GetError();
    EXPECT_EQ(surface->w, header->width);
    EXPECT_EQ(surface->h, header->height);
    SDL_FreeSurface(surface);
  }
  EXPECT_FALSE(readPictureHeader(dir.file("a.ppm")).has_value());
  EXPECT_EQ(loadPictureFile(dir.file("a.ppm")), nullptr);
  EXPECT_EQ(loadPictureFile(dir.file("missing.png")), nullptr);
}

}  // namespace

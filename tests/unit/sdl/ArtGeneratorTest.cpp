/*
 * Runs the art generator on small manifests written into temporary folders, then reads back what
 * it produced. Pictures are loaded with SDL_image and probed at chosen pixels, sounds are judged
 * by their first bytes and file size, and bad manifests by the error text. The last test draws
 * nothing: it parses the project's own manifests and looks for each entry in the built asset
 * folder. The loaded surfaces belong to the tests, which free them by hand.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ArtGenerator.h"
#include "SoundSynth.h"
#include "support/TempDir.h"

namespace gh::art {
namespace {

namespace fs = std::filesystem;

TEST(ArtGeneratorTest, WritesEveryEntryAndRealFilesWin) {
  TempDir dir;
  fs::create_directories(dir.file("art"));
  fs::create_directories(dir.file("source/picture"));
  std::ofstream(dir.file("art/a.art")) << "# test\n"
                                          "picture/button.png rounded size=120x50 label=\"OK\" fill=#3D7FD9\n"
                                          "picture/real.png circle size=10x10\n"
                                          "picture/star_%d.png star n=1-3 size=40x40 mark=cross\n"
                                          "sheet.png digits cell=18x40 chars=\"+0123456789\"\n"
                                          "audio/beep.mp3 tone notes=\"C5 E5\"\n";
  std::ofstream(dir.file("art/b.art")) << "audio/song%d.mp3 song n=1-2 seed=%d\n";
  // The content is plain text and no image, so the generator must go by the file's presence and
  // not decode it.
  std::ofstream(dir.file("source/picture/real.png")) << "a real picture";

  ArtGenerator generator(dir.file("art"), dir.file("source"), dir.file("out"));
  std::string error;
  ASSERT_TRUE(generator.run(error)) << error;
  // One button, three stars, one sheet, one tone and two songs make 8; real.png is counted by
  // kept() instead.
  EXPECT_EQ(generator.written(), 8);
  EXPECT_EQ(generator.kept(), 1);
  EXPECT_FALSE(fs::exists(dir.file("out/picture/real.png")));

  SDL_Surface* sheet = IMG_Load(dir.file("out/sheet.png").c_str());
  ASSERT_TRUE(sheet);
  // The sheet holds one 18-pixel cell for each of the 11 characters in chars, the plus sign and
  // ten digits, so it is 198 wide.
  EXPECT_EQ(sheet->w, 18 * 11);
  EXPECT_EQ(sheet->h, 40);
  SDL_FreeSurface(sheet);
  for (const char* name : {"picture/button.png", "picture/star_1.png", "picture/star_3.png"}) {
    SDL_Surface* picture = IMG_Load(dir.file(std::string("out/") + name).c_str());
    EXPECT_TRUE(picture) << name;
    // SDL_FreeSurface accepts null, so a picture that failed to load is reported and the loop goes
    // on to the next name.
    SDL_FreeSurface(picture);
  }
  // Sounds named ".mp3" are MP3 data, of more than a second at the short sounds' bit rate.
  std::ifstream song(dir.file("out/audio/song2.mp3"), std::ios::binary);
  // Starts as zeros, so a missing or empty file fails the header check below instead of comparing
  // leftover memory.
  unsigned char sync[2] = {};
  song.read(reinterpret_cast<char*>(sync), 2);
  // An MPEG audio frame opens with eleven set bits: the whole first byte and the top three bits of
  // the second.
  EXPECT_TRUE(sync[0] == 0xFF && (sync[1] & 0xE0) == 0xE0) << "an MP3 frame header";
  const uintmax_t bytesPerSecond = SoundSynth::kEffectKilobits * 1000 / 8;
  // At a constant bit rate size stands for length, so these two bounds put the song between one
  // and eight seconds.
  EXPECT_GT(fs::file_size(dir.file("out/audio/song2.mp3")), bytesPerSecond);
  EXPECT_LT(fs::file_size(dir.file("out/audio/song2.mp3")), bytesPerSecond * 8);

  // Each manifest's pictures (real ones too, sounds not), for the program to decode ahead.
  std::ifstream list(dir.file("out/art/a.pictures"));
  std::stringstream names;
  names << list.rdbuf();
  // The list keeps the manifest's order with star_%d spelled out for each number, and beep.mp3 is
  // absent.
  EXPECT_EQ(
      names.str(),
      "picture/button.png\npicture/real.png\npicture/star_1.png\npicture/star_2.png\npicture/star_3.png\n"
      "sheet.png\n");
  EXPECT_FALSE(fs::exists(dir.file("out/art/b.pictures"))) << "b.art has no pictures";
}

// Reads the pixel as one Uint32 and turns the pitch from bytes into pixels, so the surface must
// have 32 bits a pixel; callers convert first.
Uint8 alphaAt(SDL_Surface* picture, int x, int y) {
  Uint32 pixel = static_cast<Uint32*>(picture->pixels)[y * picture->pitch / 4 + x];
  Uint8 r, g, b, a;
  SDL_GetRGBA(pixel, picture->format, &r, &g, &b, &a);
  return a;
}

TEST(ArtGeneratorTest, ABoxDrawsTheShapeInPartOfThePicture) {
  TempDir dir;
  fs::create_directories(dir.file("art"));
  // The box covers x 30 to 39 and y 10 to 19 of the 40x20 picture. The probe at (35, 5) is above
  // it, so a box measured from the bottom would be caught.
  std::ofstream(dir.file("art/a.art")) << "boxed.png rect size=40x20 box=30,10,10x10 fill=#FF0000\n";
  ArtGenerator generator(dir.file("art"), "", dir.file("out"));
  std::string error;
  ASSERT_TRUE(generator.run(error)) << error;
  SDL_Surface* loaded = IMG_Load(dir.file("out/boxed.png").c_str());
  ASSERT_TRUE(loaded);
  SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->w, 40);
  EXPECT_EQ(alphaAt(picture, 35, 15), 255);
  EXPECT_EQ(alphaAt(picture, 5, 5), 0);
  EXPECT_EQ(alphaAt(picture, 35, 5), 0);
  SDL_FreeSurface(picture);
}

TEST(ArtGeneratorTest, MalformedManifestsAreRefusedWithTheLine) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"a.png blob size=10x10\n", "a.art:1: unknown picture shape"},
      {"\n# fine\na.png rect\n", "a.art:3: size=WxH"},
      {"a.png rect size=10x10 colour=#fff\n", "unknown setting"},
      {"a_%d.png rect size=10x10\n", "needs n=FIRST-LAST"},
      {"a.png rect size=10x10 label=\"open\n", "unclosed quote"},
      {"a.png rect size=10x10\na.png circle size=5x5\n", "a.art:2: a.png is already given at a.art:1"},
      {"a.png digits cell=10x10\n", "digit sheet"},
      {"a.mp3 tone notes=\"H9\"\n", "bad note"},
      {"a.png rect size=10x10 fill=blue\n", "fill wants"},
      {"a.png rect size=10x10 top=blue\n", "top wants"},
      {"a.png rounded size=60x20 knob=middle\n", "a.art:1: knob wants"},
      {"a.png rect size=10x10 box=5,0,6x4\n", "box=X,Y,WxH must lie inside"},
  };
  // Each case gets its own folder and generator, so no earlier manifest or output can affect the
  // error.
  for (const auto& c : cases) {
    TempDir dir;
    fs::create_directories(dir.file("art"));
    std::ofstream(dir.file("art/a.art")) << c.text;
    ArtGenerator generator(dir.file("art"), "", dir.file("out"));
    std::string error;
    EXPECT_FALSE(generator.run(error)) << c.text;
    // A substring match, so a case states only the part it cares about. Those with "a.art:3" also
    // pin the line count: blank and comment lines are counted.
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}

// Channel CHANNEL (0 red … 3 alpha) of the pixel at (X, Y).
int channelAt(SDL_Surface* picture, int x, int y, int channel) {
  // RGBA32 names the byte order in memory on either endianness, so CHANNEL can index the bytes
  // directly. The converted copy is freed before returning, hence the value is read out first.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
  const Uint8* pixel = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
  const int value = pixel[channel];
  SDL_FreeSurface(rgba);
  return value;
}

int redAt(SDL_Surface* picture, int x, int y) { return channelAt(picture, x, y, 0); }

TEST(ArtGeneratorTest, RectsAreOpaqueToTheirEdges) {
  TempDir dir;
  fs::create_directories(dir.file("art"));
  std::ofstream(dir.file("art/a.art")) << "wall.png rect size=6x5 fill=#336699\n";
  ArtGenerator generator(dir.file("art"), "", dir.file("out"));
  std::string error;
  ASSERT_TRUE(generator.run(error)) << error;
  SDL_Surface* wall = IMG_Load(dir.file("out/wall.png").c_str());
  ASSERT_TRUE(wall);
  // Two opposite corners, then a point on the left edge and one on the bottom edge; softened edges
  // would show as alpha below 255.
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{5, 4}, std::pair{0, 2}, std::pair{3, 4}})
    EXPECT_EQ(channelAt(wall, x, y, 3), 255) << x << "," << y;
  SDL_FreeSurface(wall);
}

TEST(ArtGeneratorTest, TopColourBlendsDownToTheFill) {
  TempDir dir;
  fs::create_directories(dir.file("art"));
  std::ofstream(dir.file("art/a.art")) << "sky.png rect size=4x11 fill=#000000 top=#FF0000\n";
  ArtGenerator generator(dir.file("art"), "", dir.file("out"));
  std::string error;
  ASSERT_TRUE(generator.run(error)) << error;

  SDL_Surface* sky = IMG_Load(dir.file("out/sky.png").c_str());
  ASSERT_TRUE(sky);
  EXPECT_EQ(redAt(sky, 1, 0), 255);
  // Eleven rows make ten steps from 255 to 0, so row 5 is halfway, at 127.5; the tolerance covers
  // how that is rounded.
  EXPECT_NEAR(redAt(sky, 1, 5), 128, 2);
  EXPECT_EQ(redAt(sky, 1, 10), 0);
  SDL_FreeSurface(sky);
}

TEST(ArtGeneratorTest, SwitchKnobStandsAtItsSide) {
  TempDir dir;
  fs::create_directories(dir.file("art"));
  std::ofstream(dir.file("art/a.art"))
      << "on.png rounded size=150x66 fill=#008000 radius=33 knob=right label=\"I\"\n"
         "off.png rounded size=150x66 fill=#008000 radius=33 knob=left label=\"O\"\n";
  ArtGenerator generator(dir.file("art"), "", dir.file("out"));
  std::string error;
  ASSERT_TRUE(generator.run(error)) << error;
  SDL_Surface* on = IMG_Load(dir.file("out/on.png").c_str());
  SDL_Surface* off = IMG_Load(dir.file("out/off.png").c_str());
  ASSERT_TRUE(on && off);
  // The fill #008000 has no red, so the red channel alone tells a white knob from bare fill.
  EXPECT_GT(channelAt(on, 150 - 18, 33, 0), 200);  // white knob on the right
  EXPECT_LT(channelAt(on, 18, 33, 0), 40);         // bare green on the left
  EXPECT_GT(channelAt(off, 18, 33, 0), 200);
  EXPECT_LT(channelAt(off, 150 - 18, 33, 0), 40);
  SDL_FreeSurface(on);
  SDL_FreeSurface(off);
}

// The build's asset folder holds every picture and sound that the project's manifests name.
TEST(ArtGeneratorTest, BuildAssetsHoldEveryManifestEntry) {
  std::string error;
  auto entries = ArtGenerator::loadManifests(std::string(GAMEHALL_SOURCE_DIR) + "/assets/art", error);
  ASSERT_TRUE(entries) << error;
  // Guards against a manifest folder that parses to few or no entries, with which the loop below
  // would pass without checking much.
  EXPECT_GT(entries->size(), 300u);
  for (const ArtEntry& entry : *entries) {
    EXPECT_TRUE(fs::is_regular_file(std::string(GAMEHALL_ASSET_DIR) + "/" + entry.name)) << entry.name;
  }
}

}  // namespace
}  // namespace gh::art

/*
 * Plays generated tones through SdlAudio on SDL's dummy driver, and checks its silence when a
 * sound or the device is missing. Each test sets SDL_AUDIODRIVER before calling SdlAudio::open(),
 * because the driver is chosen while the device is opened. The fixture writes the tones into a
 * temporary asset root, then restores the root and the variable. The audio object is local to each
 * test, so it is destroyed before that restoring.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/sdl/SdlAudio.h"
#include "support/TempDir.h"

namespace gh {
namespace {

// A mono 16-bit WAV tone of SECONDS, written under a name that may end in anything.
void writeTone(const std::string& path, double seconds) {
  const uint32_t rate = 22050;
  // Two seconds give 44100 samples, which are 88200 bytes of data.
  const uint32_t samples = static_cast<uint32_t>(rate * seconds);
  std::ofstream out(path, std::ios::binary);
  // Writes the bytes as they lie in memory, which gives WAV's little-endian fields on a
  // little-endian host.
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // The RIFF size leaves out the first 8 bytes of the file: 4 for "WAVE", 24 for the format chunk
  // and 8 for the data header make 36, plus the samples.
  u32(36 + samples * 2);
  out.write("WAVEfmt ", 8);
  u32(16);
  // Format 1 is plain PCM, and the next 1 is the channel count.
  u16(1);
  u16(1);
  u32(rate);
  // Bytes per second, then bytes per sample frame and bits per sample. The three must agree: 22050
  // x 2 = 44100.
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(samples * 2);
  // The cast through int16_t keeps the negative half of the wave as two's complement bits.
  for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>(int16_t(8000 * std::sin(i * 0.1))));
}

// Sets SDL_AUDIODRIVER for one test and points the asset root at a folder of tones.
class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    // Copied into a string because a later setenv may invalidate the pointer from getenv.
    // hadDriver is kept apart so that a variable set to nothing is not confused with an unset one.
    savedDriver = driver ? driver : "";
    hadDriver = driver != nullptr;
    savedRoot = FileUtils::instance().assetRoot();
    FileUtils::instance().setAssetRoot(dir.path());
    // An ofstream does not create folders, so this has to come before the tones are written.
    std::filesystem::create_directories(dir.file("audio"));
    writeTone(dir.file("audio/song1.mp3"), 2.0);
    writeTone(dir.file("audio/hudun.mp3"), 2.0);
  }
  void TearDown() override {
    FileUtils::instance().setAssetRoot(savedRoot);
    if (hadDriver) {
      setenv("SDL_AUDIODRIVER", savedDriver.c_str(), 1);
    } else {
      unsetenv("SDL_AUDIODRIVER");
    }
  }

  TempDir dir;
  std::string savedDriver, savedRoot;
  bool hadDriver = false;
};

TEST_F(SdlAudioTest, MusicAndEffectsOnTheDummyDevice) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::unique_ptr<SdlAudio> audio = SdlAudio::open();
  ASSERT_TRUE(audio->hasDevice());

  audio->playBackgroundMusic("audio/song1.mp3", true);  // WAV data under an .mp3 name
  EXPECT_TRUE(audio->isBackgroundMusicPlaying());
  audio->pauseBackgroundMusic();
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
  audio->resumeBackgroundMusic();
  EXPECT_TRUE(audio->isBackgroundMusicPlaying());
  audio->stopBackgroundMusic(true);
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
  audio->playBackgroundMusic("audio/song1.mp3", false);  // released data loads again
  EXPECT_TRUE(audio->isBackgroundMusicPlaying());

  audio->preloadEffect("audio/hudun.mp3");
  unsigned first = audio->playEffect("audio/hudun.mp3", false, 1, -1, 1);
  unsigned second = audio->playEffect("audio/hudun.mp3", true, 1, 0.5f, 0.5f);
  EXPECT_NE(first, 0u);
  EXPECT_NE(second, 0u);
  // The same file played twice gets two ids, so that one can be stopped without touching the
  // other.
  EXPECT_NE(first, second);
  EXPECT_TRUE(audio->isEffectPlaying(first));
  audio->stopEffect(first);
  EXPECT_FALSE(audio->isEffectPlaying(first));
  EXPECT_TRUE(audio->isEffectPlaying(second));
  audio->stopEffect(first);  // already stopped: harmless, the other effect goes on
  EXPECT_TRUE(audio->isEffectPlaying(second));
  audio->pauseAllEffects();
  // A paused effect still counts as playing, unlike paused music, which reports false above.
  EXPECT_TRUE(audio->isEffectPlaying(second));
  audio->resumeAllEffects();
  audio->stopAllEffects();
  EXPECT_FALSE(audio->isEffectPlaying(second));
}

TEST_F(SdlAudioTest, MissingSoundsPlayNothingAndSayWhy) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::unique_ptr<SdlAudio> audio = SdlAudio::open();
  ASSERT_TRUE(audio->hasDevice());
  // Unlike "none.mp3", this file is found but cannot be decoded, so both ways of failing are
  // covered.
  std::ofstream(dir.file("audio/broken.mp3")) << "not a sound";
  LogRecorder::start();
  LogRecorder::clear();
  LogRecorder::setQuiet(true);
  EXPECT_EQ(audio->playEffect("audio/none.mp3", false, 1, 0, 1), 0u);
  EXPECT_EQ(audio->playEffect("audio/broken.mp3", false, 1, 0, 1), 0u);
  EXPECT_EQ(audio->playEffect("audio/broken.mp3", false, 1, 0, 1), 0u);
  audio->playBackgroundMusic("audio/none.mp3", true);
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
  LogRecorder::setQuiet(false);
  EXPECT_TRUE(LogRecorder::contains("audio/none.mp3"));
  EXPECT_TRUE(LogRecorder::contains("audio/broken.mp3"));
  // One line for the missing effect, one for the broken effect played twice, and one for the
  // missing music make three.
  EXPECT_EQ(LogRecorder::lines().size(), 3u);  // a broken effect is reported once
  LogRecorder::stop();
}

TEST_F(SdlAudioTest, NoDeviceMeansSilentWithOneLogLine) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  LogRecorder::start();
  LogRecorder::clear();
  LogRecorder::setQuiet(true);
  std::unique_ptr<SdlAudio> audio = SdlAudio::open();
  LogRecorder::setQuiet(false);
  // open() still returns an object when there is no device, so callers need no null check before
  // the calls below.
  EXPECT_FALSE(audio->hasDevice());
  EXPECT_EQ(LogRecorder::lines().size(), 1u);
  // Recording ends here, so the single line counted above belongs to opening alone.
  LogRecorder::stop();
  audio->playBackgroundMusic("audio/song1.mp3", true);
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
  EXPECT_EQ(audio->playEffect("audio/hudun.mp3", false, 1, 0, 1), 0u);
  audio->pauseAllEffects();
  audio->stopBackgroundMusic(true);
}

}  // namespace
}  // namespace gh

// The songs' music as the build writes it: real MP3 files, each as long as its board when decoded
// by the mixer the game plays them with (the encoder's delay and padding taken off).
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "games/tiles/BlockManage.h"
#include "games/tiles/DateBaseLevel.h"
#include "games/tiles/TileBoard.h"
#include "platform/Random.h"
#include "platform/SettingsStore.h"
#include "support/TempDir.h"

namespace {

constexpr int kRate = 22050;
constexpr double kFrameSeconds = 1.0 / 60;

// The mixer on a silent device, at the songs' own rate so that decoding resamples nothing.
class SongMusicTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
  }
  static void TearDownTestSuite() {
    Mix_CloseAudio();
    SDL_Quit();
  }
};

std::string songFile(int song) {
  return std::string(GAMEHALL_ASSET_DIR) + "/audio/song" + std::to_string(song) + ".mp3";
}

TEST_F(SongMusicTest, EachSongIsAnMp3ThatEndsWithinAFrameOfItsBoard) {
  gh::DateBaseLevel database(GAMEHALL_ASSET_DIR, GAMEHALL_ASSET_DIR);
  ASSERT_TRUE(database.copyResource());
  TempDir dir;
  gh::SettingsStore store(dir.file("settings.db"));
  gh::Random random(1);
  const gh::BlockManage table(database.songs());
  uintmax_t bytes = 0;
  for (int song = 1; song <= 20; ++song) {
    SCOPED_TRACE(testing::Message() << "song " << song);
    std::ifstream file(songFile(song), std::ios::binary);
    unsigned char head[2] = {};
    file.read(reinterpret_cast<char*>(head), 2);
    EXPECT_TRUE(head[0] == 0xFF && (head[1] & 0xE0) == 0xE0) << "starts with an MP3 frame";
    bytes += std::filesystem::file_size(songFile(song));

    auto board = gh::TileBoard::create(song, gh::TileVariant::Skinned, table, store, random);
    ASSERT_TRUE(board);
    // The board completes once it has scrolled half a screen past its last row, a row each
    // secondsPerRow.
    const double boardSeconds =
        (board->totalHeight() + gh::TileBoard::kHeight / 2) / gh::TileBoard::kRow * board->secondsPerRow();
    Mix_Chunk* music = Mix_LoadWAV(songFile(song).c_str());
    ASSERT_TRUE(music) << Mix_GetError();
    const double musicSeconds = static_cast<double>(music->alen) / sizeof(int16_t) / kRate;
    Mix_FreeChunk(music);
    EXPECT_NEAR(musicSeconds, boardSeconds, kFrameSeconds);
  }
  EXPECT_LE(bytes, 12u << 20) << "the songs together";
}

}  // namespace

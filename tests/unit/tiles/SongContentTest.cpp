// Checks the songs the build puts into levelInfo.db, and prints each song's figures.
#include <gtest/gtest.h>

#include <cstdio>

#include "games/tiles/BlockManage.h"
#include "games/tiles/DateBaseLevel.h"
#include "games/tiles/TileBoard.h"
#include "platform/Random.h"
#include "platform/SettingsStore.h"
#include "support/TempDir.h"

namespace {

// What is measured for one song: its length in rows, its held tiles, its duration, and its taps
// per second over the whole song.
struct Figures {
  int rows = 0;
  int longTiles = 0;
  double seconds = 0;
  double tapsPerSecond = 0;
};

// Taps per second over the rows [from, to) of a song: one-row rows only.
double tapsPerSecond(const std::vector<gh::BlockData>& song, double from, double to, float secondsPerRow) {
  // Here from and to are fractions of the song, not row numbers: with 200 rows, 0 to 0.2 covers
  // rows 0 to 39. The total is therefore added up before the rows are walked.
  int row = 0, taps = 0, rows = 0;
  int total = 0;
  for (const gh::BlockData& entry : song) total += entry.number;
  for (const gh::BlockData& entry : song) {
    for (int n = 0; n < entry.number; ++n, ++row) {
      if (row < from * total || row >= to * total) continue;
      ++rows;
      // A held entry adds its rows to the time but no taps, while a plain entry of number 3 adds
      // three.
      taps += entry.isLong ? 0 : 1;
    }
  }
  // The range must cover at least one row, as the time is the divisor.
  return taps / (rows * secondsPerRow);
}

TEST(SongContent, TwentySongsOfOneToThreeMinutesGettingHarder) {
  // The asset folder serves as both the shipped and the writable one, so the songs are read from
  // the built database itself.
  gh::DateBaseLevel database(GAMEHALL_ASSET_DIR, GAMEHALL_ASSET_DIR);
  ASSERT_TRUE(database.copyResource()) << "levelInfo.db is built from assets/text/songs";
  // An unreadable stamp counts as 0 and fails like a missing one.
  EXPECT_GT(gh::DateBaseLevel::stampOf(std::string(GAMEHALL_ASSET_DIR) + "/levelInfo.db").value_or(0), 0)
      << "the song tool stamps the database it builds";
  TempDir dir;
  gh::SettingsStore store(dir.file("settings.db"));
  gh::Random random(1);
  const gh::BlockManage table(database.songs());

  std::printf("song  rows  duration  long tiles  taps/s\n");
  double previousRate = 0;
  for (int song = 1; song <= 20; ++song) {
    SCOPED_TRACE(testing::Message() << "song " << song);
    const std::vector<gh::BlockData>& entries = database.songs()[static_cast<size_t>(song - 1)];
    const float secondsPerRow = gh::BlockManage::secondsPerRowOf(song);
    Figures figures;
    for (const gh::BlockData& entry : entries) {
      // Also ensures that the first entry has rows, which the held-note check below relies on.
      ASSERT_GE(entry.number, 1);
      figures.rows += entry.number;
      if (entry.isLong) {
        ++figures.longTiles;
        EXPECT_GE(entry.number, 2);
        EXPECT_LE(entry.number, 4);
      }
    }
    figures.seconds = figures.rows * secondsPerRow;
    figures.tapsPerSecond = tapsPerSecond(entries, 0, 1, secondsPerRow);
    std::printf("%4d  %4d  %5d:%02d  %10d  %6.2f\n", song, figures.rows,
                static_cast<int>(figures.seconds) / 60, static_cast<int>(figures.seconds) % 60,
                figures.longTiles, figures.tapsPerSecond);

    // One to three minutes, with five seconds of slack at either end.
    EXPECT_GE(figures.seconds, 55);
    EXPECT_LE(figures.seconds, 185);
    EXPECT_GT(figures.longTiles, 0);
    EXPECT_FALSE(entries.front().number > 0 && !entries.front().isLong) << "starts on a held note";
    // Compares the first fifth of the song with the last.
    EXPECT_LT(tapsPerSecond(entries, 0, 0.2, secondsPerRow), tapsPerSecond(entries, 0.8, 1, secondsPerRow))
        << "harder toward the end";
    // The rate must rise strictly from song to song; starting from 0, the first song needs just
    // some taps.
    EXPECT_GT(figures.tapsPerSecond, previousRate) << "each song asks for more taps than the one before";
    previousRate = figures.tapsPerSecond;

    auto board = gh::TileBoard::create(song, gh::TileVariant::Skinned, table, store, random);
    ASSERT_TRUE(board);
    // The board is two rows taller than the song's own rows.
    EXPECT_FLOAT_EQ(board->totalHeight(), (figures.rows + 2) * gh::TileBoard::kRow);
  }
}

}  // namespace

// The tile board's costs over the shipped songs: building the longest song, one tick, one touch
// scan, and loading all 20 songs from levelInfo.db.
#include <benchmark/benchmark.h>

#include "games/tiles/BlockManage.h"
#include "games/tiles/DateBaseLevel.h"
#include "games/tiles/TileBoard.h"
#include "platform/Random.h"
#include "platform/SettingsStore.h"
#include "services/SharedKeys.h"
#include "support/TempDir.h"

namespace {

struct Content {
  Content() : database(GAMEHALL_ASSET_DIR, GAMEHALL_ASSET_DIR) {
    database.copyResource();
    table.emplace(database.songs());
    size_t rows = 0;
    for (int song = 1; song <= gh::BlockManage::kSongCount; ++song) {
      size_t songRows = 0;
      for (int number : table->record(song - 1)->numbers) songRows += static_cast<size_t>(number);
      if (songRows > rows) {
        rows = songRows;
        longest = song;
      }
    }
  }
  gh::DateBaseLevel database;
  std::optional<gh::BlockManage> table;
  int longest = 1;
  TempDir dir;
  gh::SettingsStore store{dir.file("settings.db")};
  gh::Random random{1};
};

Content& content() {
  static Content c;
  return c;
}

std::unique_ptr<gh::TileBoard> longestBoard(gh::TileVariant variant) {
  Content& c = content();
  return gh::TileBoard::create(c.longest, variant, *c.table, c.store, c.random);
}

// A started board of the longest song that forgives every miss: one shield, used on the first
// miss, leaves it invincible while nothing calls isWudiTime.
std::unique_ptr<gh::TileBoard> scrollingBoard() {
  content().store.setInt(keys::kShields, 1);
  auto board = longestBoard(gh::TileVariant::Circle);
  board->start();
  while (!board->invincible()) board->blockLayerMoveUpdate(0.018f);
  board->takeEvents();
  return board;
}

void BM_BuildLongestSong(benchmark::State& state) {
  for (auto _ : state) {
    auto board = longestBoard(gh::TileVariant::Circle);
    benchmark::DoNotOptimize(board->blocks().data());
  }
  state.counters["tiles"] = static_cast<double>(longestBoard(gh::TileVariant::Circle)->blocks().size());
}
BENCHMARK(BM_BuildLongestSong)->Unit(benchmark::kMicrosecond);

void BM_Tick(benchmark::State& state) {
  auto board = scrollingBoard();
  for (auto _ : state) {
    board->blockLayerMoveUpdate(0.018f);
    if (board->phase() != gh::TileBoard::Phase::Scrolling) {
      state.PauseTiming();
      board = scrollingBoard();
      state.ResumeTiming();
    }
    if (board->events().size() > 64) board->takeEvents();
  }
}
BENCHMARK(BM_Tick);

void BM_TouchScan49Tiles(benchmark::State& state) {
  auto board = longestBoard(gh::TileVariant::Circle);
  for (auto _ : state) {
    // Left of the board: every one of the first 49 tiles is tested, none is hit.
    benchmark::DoNotOptimize(board->touchBegan({-10, 300}));
  }
}
BENCHMARK(BM_TouchScan49Tiles);

void BM_LoadAllSongs(benchmark::State& state) {
  gh::DateBaseLevel database(GAMEHALL_ASSET_DIR, GAMEHALL_ASSET_DIR);
  for (auto _ : state) {
    benchmark::DoNotOptimize(database.GetAllLevelInfo());
  }
}
BENCHMARK(BM_LoadAllSongs)->Unit(benchmark::kMillisecond);

}  // namespace

#include <benchmark/benchmark.h>

#include <string>

#include "games/slide/HRGrid.h"
#include "games/slide/HRLevelReader.h"
#include "games/slide/HRPuzzle.h"
#include "platform/FileUtils.h"

namespace {

// Slides the bottom row of an n x n grid by `distance`, right and left in turn.
void slideBackAndForth(benchmark::State& state, int n, int distance) {
  gh::HRGrid grid(n);
  bool right = true;
  for (auto _ : state) {
    benchmark::DoNotOptimize(right ? grid.rightRowAdd(distance) : grid.leftRowAdd(distance));
    right = !right;
  }
}

// One slide of the whole bottom row of a 10 x 10 grid, back and forth.
void BM_SlideNineTiles(benchmark::State& state) { slideBackAndForth(state, 10, 9); }
BENCHMARK(BM_SlideNineTiles);

// A one-tile slide of a 3 x 3 grid, the common case.
void BM_SlideOneTile(benchmark::State& state) { slideBackAndForth(state, 3, 1); }
BENCHMARK(BM_SlideOneTile);

// A whole swipe as the screen sends it, touch began and ended, moving the nine tiles of the
// bottom row of a 10 x 10 board right, then left.
void BM_SwipeOnTenByTen(benchmark::State& state) {
  gh::HRPuzzle puzzle(gh::HRGrid(10), {25, 220}, 490);
  bool right = true;
  for (auto _ : state) {
    const float x = right ? 40 : 490;
    puzzle.touchBegan({x, 240});
    benchmark::DoNotOptimize(puzzle.touchEnded({right ? x + 100 : x - 100, 245}));
    right = !right;
  }
}
BENCHMARK(BM_SwipeOnTenByTen);

const std::string kAssets = std::string(GAMEHALL_SOURCE_DIR) + "/assets";

// Line L of the 10 x 10 file from its text already in memory.
void BM_ReadLineOfTenByTen(benchmark::State& state) {
  const std::string text = *gh::readWholeFile(kAssets + "/hrd/leltext/level_set_10.txt");
  gh::HRGrid grid;
  int level = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(gh::HRLevelReader::readLevel(10, level, text, grid));
    level = level % 100 + 1;
  }
}
BENCHMARK(BM_ReadLineOfTenByTen);

// createGrid as the screen calls it: find the file on the search path, read it whole, take line L.
void BM_CreateGridTenByTen(benchmark::State& state) {
  gh::FileUtils& files = gh::FileUtils::instance();
  files.setAssetRoot(kAssets);
  files.addSearchPath("hrd");
  const gh::HRLevelReader reader(files);
  gh::HRGrid grid;
  int level = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(reader.createGrid(10, level, grid));
    level = level % 100 + 1;
  }
}
BENCHMARK(BM_CreateGridTenByTen);

}  // namespace

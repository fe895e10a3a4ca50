#include <benchmark/benchmark.h>

#include <string>

#include "games/rows/turkeyBoard.h"
#include "games/rows/turkeyLevel.h"
#include "games/rows/turkeyRole.h"
#include "platform/Clock.h"
#include "platform/FileUtils.h"
#include "platform/Random.h"

namespace {

std::string sourceFile(const char* name) {
  return gh::readWholeFile(std::string(GAMEHALL_SOURCE_DIR "/assets/") + name).value_or("");
}

// Both files from text already in memory: the XML work alone.
void BM_ParseBothFiles(benchmark::State& state) {
  const std::string roles = sourceFile(gh::turkeyRole::kFileName);
  const std::string levels = sourceFile(gh::turkeyLevel::kFileName);
  for (auto _ : state) {
    benchmark::DoNotOptimize(gh::turkeyRole::parseData(roles));
    benchmark::DoNotOptimize(gh::turkeyLevel::parseData(levels));
  }
  state.counters["patterns"] = static_cast<double>(gh::turkeyLevel::s_levelVec.size());
}
BENCHMARK(BM_ParseBothFiles)->Unit(benchmark::kMicrosecond);

// What the hall does on creation: read both files from the asset folder and parse them.
void BM_LoadBothFilesFromAssets(benchmark::State& state) {
  gh::FileUtils::instance().setAssetRoot(GAMEHALL_SOURCE_DIR "/assets");
  for (auto _ : state) {
    benchmark::DoNotOptimize(gh::turkeyRole::initStatic());
    benchmark::DoNotOptimize(gh::turkeyLevel::initStatic());
  }
}
BENCHMARK(BM_LoadBothFilesFromAssets)->Unit(benchmark::kMicrosecond);

// A slide that lets a block fall and clears two full rows, then the whole settle to its end.
void BM_SettleClearingTwoRows(benchmark::State& state) {
  gh::FileUtils::instance().setAssetRoot(GAMEHALL_SOURCE_DIR "/assets");
  gh::turkeyRole::initStatic();
  gh::turkeyLevel::initStatic();
  gh::Clock clock;
  clock.setMillis(1481241600000);
  size_t events = 0;
  for (auto _ : state) {
    state.PauseTiming();
    gh::Random random(7);
    gh::turkeyBoard board(random, clock, 1);
    for (int row = 0; row < 2; ++row)
      for (int col = 0; col < gh::turkeyBoard::kCols; ++col) board.addBlock(0, row, col, 0);
    board.addBlock(0, 2, 2, 0);
    board.addBlock(0, 3, 2, 0);  // falls once the block under it slides away
    board.updateMapData();
    board.takeEvents();
    state.ResumeTiming();

    board.touchBegan(73 + 50 * 2 + 25, 285 + 50 * 2 + 25);
    board.touchMoved(70 + 50 * 3 + 25, 0);
    board.touchEnded();
    while (board.pendingWait()) board.continueSettle();
    events += board.takeEvents().size();
  }
  state.counters["events"] =
      benchmark::Counter(static_cast<double>(events), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SettleClearingTwoRows)->Unit(benchmark::kMicrosecond);

}  // namespace

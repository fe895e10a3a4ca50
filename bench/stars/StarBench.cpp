#include <benchmark/benchmark.h>

#include <algorithm>

#include "games/stars/StarBoard.h"
#include "games/stars/StarLayouts.h"
#include "games/stars/solver/StarSolver.h"
#include "games/stars/solver/StarVerdicts.h"
#include "platform/FileUtils.h"

namespace {

// A full random board of the endless game at level 4 (all five colours).
gh::StarBoard fullBoard(gh::Random& random) {
  gh::StarBoard board(gh::StarRule::Endless, random);
  board.createStar(4);
  return board;
}

// The first cell whose group the endless rule removes, so every tap does the whole work.
std::pair<int, int> removableCell(gh::StarBoard board) {
  for (int column = 0; column < 10; ++column)
    for (int row = 0; row < 10; ++row)
      if (board.tap(column, row).removed) return {column, row};
  return {0, 0};
}

// Copying the board, the baseline to take from the tap figure.
void BM_CopyBoard(benchmark::State& state) {
  gh::Random random(11);
  const gh::StarBoard board = fullBoard(random);
  for (auto _ : state) {
    gh::StarBoard copy = board;
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(BM_CopyBoard);

// One tap on a full board: search, removal, fall, close-up and the end test (plus a board copy).
void BM_TapFullBoard(benchmark::State& state) {
  gh::Random random(11);
  const gh::StarBoard board = fullBoard(random);
  const auto [column, row] = removableCell(board);
  for (auto _ : state) {
    gh::StarBoard copy = board;
    gh::StarTapReport report = copy.tap(column, row);
    benchmark::DoNotOptimize(report);
  }
}
BENCHMARK(BM_TapFullBoard);

// The end-of-level test alone on a full board with no pair left to find quickly.
void BM_IsFinish(benchmark::State& state) {
  gh::Random random(11);
  gh::StarBoard board(gh::StarRule::Level, random);
  gh::StarLayout checker{};
  for (int i = 0; i < 100; ++i) checker[i] = (i / 10 + i % 10) % 2;
  board.fillFromLayout(checker);
  for (auto _ : state) benchmark::DoNotOptimize(board.isFinish());
}
BENCHMARK(BM_IsFinish);

// The level whose stored verdict records the longest search.
int hardestLevel() {
  const auto text = gh::readWholeFile(std::string(GAMEHALL_SOURCE_DIR) + "/tools/starsolver/verdicts.txt");
  const auto verdicts = text ? gh::StarVerdicts::parse(*text) : std::nullopt;
  if (!verdicts) return 0;
  const auto longest = std::max_element(verdicts->begin(), verdicts->end(), [](const auto& a, const auto& b) {
    return a.solution.nodes < b.solution.nodes;
  });
  return longest == verdicts->end() ? 0 : longest->level;
}

// The solver on the layout it searches longest.
void BM_SolveHardestLayout(benchmark::State& state) {
  gh::FileUtils::instance().setAssetRoot(GAMEHALL_ASSET_DIR);
  gh::StarLayouts layouts;
  const int level = hardestLevel();
  if (!layouts.load() || !layouts.layout(level)) {
    state.SkipWithError("cannot load the level layouts or the verdicts");
    return;
  }
  state.SetLabel("level " + std::to_string(level));
  const gh::StarLayout layout = *layouts.layout(level);
  for (auto _ : state) {
    gh::StarSolution solution = gh::StarSolver().solve(layout);
    benchmark::DoNotOptimize(solution);
  }
}
BENCHMARK(BM_SolveHardestLayout)->Unit(benchmark::kMillisecond);

}  // namespace

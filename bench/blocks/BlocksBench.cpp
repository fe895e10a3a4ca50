// Landing with a four-row clear, rotation with kicks, and the bot's placement search per piece.
#include <benchmark/benchmark.h>

#include "games/blocks/ElsfkBackgroundBoard.h"
#include "games/blocks/ElsfkGlobals.h"
#include "games/blocks/ElsfkTetromino.h"
#include "games/blocks/bot/ElsfkBot.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "platform/SettingsStore.h"

namespace {
constexpr int kBar = 2;
constexpr int kT = 1;

void BM_LandingWithFourRowClear(benchmark::State& state) {
  gh::ElsfkGlobals globals;
  gh::SettingsStore store(":memory:");
  gh::Clock clock;
  gh::Random random;
  auto board = gh::ElsfkBackgroundBoard::create(20, globals, store, random, clock);
  board->start();
  for (auto _ : state) {
    state.PauseTiming();
    // Rows 0 to 11 are rewritten untimed, so no pass starts from what the last landing left; rows
    // 0 to 3 lack only bit 0.
    for (int r = 0; r < 4; ++r) board->rowMasks[r] = gh::elsfk::kFullRow & ~1;
    // Only bits 2, 4, 6 and 8 are set, so these eight rows are not full and lie above the four
    // that clear.
    for (int r = 4; r < 12; ++r) board->rowMasks[r] = 0b0101010100;
    board->addNewTetromino();
    gh::ElsfkTetromino* piece = board->current();
    // Fixed values replace whatever piece was added, so each pass lands the same bar.
    piece->type = kBar;
    piece->col = 0;
    piece->row = 0;
    piece->rotation = 0;
    state.ResumeTiming();
    benchmark::DoNotOptimize(board->addToBg());
    benchmark::DoNotOptimize(board->lastCleared);
  }
}
BENCHMARK(BM_LandingWithFourRowClear);

void BM_RotationWithKicks(benchmark::State& state) {
  // Only the last kick without lift (three columns further left) is free: seven tries.
  gh::elsfk::RowMasks masks{};
  masks[0] = 0b0001111111;
  masks[1] = 0b0001111111;
  for (auto _ : state) {
    // The kick moves the piece, so each pass needs a new one; building it is timed too.
    gh::ElsfkTetromino piece(kT, 0);
    piece.col = 4;
    piece.row = 0;
    piece.hasGhost = true;
    benchmark::DoNotOptimize(piece.clockwiseRotate(masks));
    benchmark::DoNotOptimize(piece.col);
  }
}
BENCHMARK(BM_RotationWithKicks);

void BM_BotPlacementSearch(benchmark::State& state) {
  gh::ElsfkBot::Well well;
  // The gap widens from row 0 to row 4: 1, 3, 5, 7, then 9 clear bits.
  const int32_t rows[] = {0b1111101111, 0b1110001111, 0b1100000111, 0b1000000011, 0b0000000001};
  for (int r = 0; r < 5; ++r) well.masks[r] = rows[r];
  // Bit 7 is also set in masks[1], so the special lies on a filled cell.
  well.specials[1] = 0b0010000000;
  const gh::ElsfkBot bot(gh::ElsfkBot::Goal::Specials);
  int type = 0;
  for (auto _ : state) {
    gh::ElsfkBot::Placement place;
    // The types cycle through seven pairs, such as 5 with 1; no placement is applied to the well.
    benchmark::DoNotOptimize(bot.choose(well, type, (type + 3) % 7, place));
    type = (type + 1) % 7;
  }
}
BENCHMARK(BM_BotPlacementSearch);
}  // namespace

// One frame of the falling-block game screen at its busiest: a well filled to row 16, the falling
// piece with its ghost, and the down button held (the piece drops every 0.005 s).
#include <benchmark/benchmark.h>

#include "games/blocks/ElsfkGlobals.h"
#include "games/blocks/screens/ElsfkBoardView.h"
#include "games/blocks/screens/ElsfkGamesScence.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/sdl/SdlRenderer.h"
#include "support/BenchFolders.h"

namespace {

// The real screen runs under the director on an off-screen surface, with one untimed frame before
// the well is changed. The rows are then written straight into the board, the view is synced to
// them, and a touch is queued that nothing releases. Ahead of each timed frame the falling piece
// goes back to the top, so the frames stay comparable.
constexpr float kFrame = 1.0f / 60;
constexpr int kFilledRows = 16;
constexpr int kTopSpawnRow = 20;

void fillWell(gh::ElsfkBackgroundBoard& board) {
  int id = 100000;
  for (int row = 0; row < kFilledRows; ++row) {
    const int gap = row % gh::elsfk::kColumns;
    // The mask and the cell list must describe the same row: the bit cleared here is the column
    // skipped below. The gap moves with the row (row 3 has it in column 3, row 13 again), so no
    // row is full.
    board.rowMasks[row] = gh::elsfk::kFullRow & ~(1 << gap);
    board.rowCells[row].clear();
    for (int column = 0; column < gh::elsfk::kColumns; ++column) {
      if (column != gap)
        board.rowCells[row].push_back({column, gh::ElsfkCell::Kind::Piece, column % 5, id++});
    }
  }
}

void GameScreenFullWellFrame(benchmark::State& state) {
  BenchFolders folders;
  gh::Director& director = gh::Director::getInstance();
  director.setRenderer(gh::SdlRenderer::createOffscreen());
  gh::ElsfkGlobals::instance().selectGameType = gh::ElsfkMode::Classic;
  gh::Ptr<gh::Scene> scene = gh::Scene::create();
  gh::Ptr<ElsfkGamesScence> screen = ElsfkGamesScence::create();
  scene->addChild(screen);
  director.runWithScene(scene);
  director.mainLoop(kFrame);
  gh::ElsfkBackgroundBoard& board = *screen->board();
  fillWell(board);
  screen->boardView()->syncRows(false);
  director.getEventDispatcher().queueTouch(gh::TouchPhase::Began, {330, 88});  // the down button
  for (auto _ : state) {
    state.PauseTiming();
    if (gh::ElsfkTetromino* piece = board.current()) {
      // At 0.005 s a row, one frame drops the piece three or four rows, from 20 to about 16, still
      // above the top filled row, 15. The landing place depends on the row and is computed again.
      piece->row = kTopSpawnRow;
      piece->computeTargetNodePos(board.rowMasks);
    }
    state.ResumeTiming();
    director.mainLoop(kFrame);
  }
  state.counters["cells"] = static_cast<double>(screen->boardView()->cellSpriteCount());
  director.end();
  director.setRenderer(nullptr);
}
BENCHMARK(GameScreenFullWellFrame)->Unit(benchmark::kMillisecond);

}  // namespace

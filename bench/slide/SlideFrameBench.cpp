// One whole frame of the 10 x 10 game screen while a run of nine tiles slides, drawn through the
// director on the off-screen software surface.
#include <benchmark/benchmark.h>

#include "games/slide/HRKeys.h"
#include "games/slide/screens/HRGameLayer.h"
#include "games/slide/screens/HRGameScene.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/sdl/SdlRenderer.h"
#include "services/SharedKeys.h"
#include "support/BenchFolders.h"
#include "support/TempDir.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// A swipe across the whole bottom row, toward the empty cell wherever it is in that row.
void swipeBottomRow(gh::EventDispatcher& events, const HRGameLayer& layer) {
  const gh::HRGrid& grid = layer.puzzle()->grid();
  const gh::HRCell empty = grid.emptyCell();
  const bool emptyOnTheLeft = empty.column < grid.size() / 2;
  const gh::Vec2 start = layer.cellCentre({emptyOnTheLeft ? grid.size() - 1 : 0, empty.row});
  const gh::Vec2 end{start.x + (emptyOnTheLeft ? -40.0f : 40.0f), start.y};
  events.dispatchTouch(gh::TouchPhase::Began, start);
  events.dispatchTouch(gh::TouchPhase::Ended, end);
}

void TenByTenSlidingFrame(benchmark::State& state) {
  TempDir dir;
  gh::FileUtils::instance().setAssetRoot(GAMEHALL_ASSET_DIR);
  gh::FileUtils::instance().addSearchPath("hrd");
  gh::FileUtils::instance().setWritablePath(dir.path());
  gh::SettingsStore::openShared(dir.file("settings.db"));
  markFirstPlaySeen();
  gh::LogRecorder::setQuiet(true);
  gh::SettingsStore::instance().setInt(keys::slide::kWhichGame, 10);
  gh::SettingsStore::instance().setInt(keys::kAtPresentLevel, 1);
  gh::Director& director = gh::Director::getInstance();
  director.setRenderer(gh::SdlRenderer::createOffscreen());
  director.runWithScene(HRGameScene::createScene());
  director.mainLoop(kFrame);
  // The solve would end the game; level 1 keeps its empty cell off the bottom row's swipes.
  gh::HRCell empty = HrGameLayer->puzzle()->grid().emptyCell();
  for (int i = 0; i < 3 && empty.row != 0; ++i) {
    const gh::Vec2 below = HrGameLayer->cellCentre({empty.column, 0});
    director.getEventDispatcher().dispatchTouch(gh::TouchPhase::Began, below);
    director.getEventDispatcher().dispatchTouch(gh::TouchPhase::Ended, {below.x, below.y + 40});
    for (int f = 0; f < 10; ++f) director.mainLoop(kFrame);
    empty = HrGameLayer->puzzle()->grid().emptyCell();
  }
  for (auto _ : state) {
    if (HrGameLayer->takesSwipes()) swipeBottomRow(director.getEventDispatcher(), *HrGameLayer);
    director.mainLoop(kFrame);
  }
  HRGameScene::clear();
  director.end();
  director.setRenderer(nullptr);
}
BENCHMARK(TenByTenSlidingFrame)->Unit(benchmark::kMillisecond);

}  // namespace

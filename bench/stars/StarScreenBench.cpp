// The endless game's worst frame: the one that takes a tap on a full board and starts the removal
// of its group, with the points labels and a burst of 3 n particles for each star. Null drawing,
// and drawing on an off-screen SDL surface.
#include <benchmark/benchmark.h>

#include "games/stars/screens/StarGameLayer.h"
#include "games/stars/screens/StarPlayer.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/sdl/SdlRenderer.h"
#include "support/BenchFolders.h"

namespace {
constexpr float kFrame = 1.0f / 60;

void TapRemovalFrame(benchmark::State& state) {
  BenchFolders folders;
  gh::Director& director = gh::Director::getInstance();
  if (state.range(0)) director.setRenderer(gh::SdlRenderer::createOffscreen());
  int removed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    gh::Ptr<gh::Scene> scene = StarGameLayer::createScene();
    director.runWithScene(scene);
    director.mainLoop(kFrame);
    auto* layer = static_cast<StarGameLayer*>(scene->getChildByName(StarGameLayer::kName));
    const StarCell cell = largestGroup(layer->board()).value_or(StarCell{});
    const gh::Vec2 at = gh::StarBoard::positionOfItem(cell.column, cell.row);
    director.getEventDispatcher().queueTouch(gh::TouchPhase::Began, {at.x + 27, at.y + 27});
    const int before = layer->board().totalStarNum();
    state.ResumeTiming();
    director.mainLoop(kFrame);
    state.PauseTiming();
    removed += before - layer->board().totalStarNum();
    director.getEventDispatcher().queueTouch(gh::TouchPhase::Ended, {at.x + 27, at.y + 27});
    director.mainLoop(kFrame);
    state.ResumeTiming();
  }
  state.counters["stars_removed"] = benchmark::Counter(removed, benchmark::Counter::kAvgIterations);
  director.end();
  director.setRenderer(nullptr);
}
BENCHMARK(TapRemovalFrame)->Arg(0)->Arg(1)->ArgName("sdl")->Unit(benchmark::kMillisecond);
}  // namespace

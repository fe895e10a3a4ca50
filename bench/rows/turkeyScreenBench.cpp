// Frame cost of the row game's screen while a flash prop's lightning clears blocks, drawn on the
// off-screen software surface: board sprites, the lightning and removal particles, the points
// labels and the settle.
#include <benchmark/benchmark.h>

#include "games/rows/screens/turkeyGameLayer.h"
#include "games/rows/turkeyLevel.h"
#include "games/rows/turkeyRole.h"
#include "hall/AppDelegate.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SettingsStore.h"
#include "platform/sdl/SdlRenderer.h"
#include "support/BenchFolders.h"

namespace {

constexpr float kFrame = 1.0f / 60;

turkeyGameLayer* startGame(gh::Director& director) {
  gh::Ptr<gh::Scene> scene = turkeyGameLayer::createScene();
  director.replaceScene(scene);
  for (int i = 0; i < 240; ++i) director.mainLoop(kFrame);  // the first settle ends
  return dynamic_cast<turkeyGameLayer*>(scene->getChildByName(turkeyGameLayer::kName));
}

void LightningFrame(benchmark::State& state) {
  BenchFolders folders;
  AppDelegate app([](const std::string&) { return gh::SdlRenderer::createOffscreen(); });
  app.applicationDidFinishLaunching();
  gh::turkeyLevel::initStatic();
  gh::turkeyRole::initStatic();
  gh::Director& director = gh::Director::getInstance();
  int frame = 0;
  for (auto _ : state) {
    if (frame == 0) {
      state.PauseTiming();
      startGame(director)->flashProp();
      for (int i = 0; i < 60; ++i) director.mainLoop(kFrame);  // the picture reaches its block
      state.ResumeTiming();
    }
    director.mainLoop(kFrame);
    frame = (frame + 1) % 90;  // the 1.5 s of lightning and removal
  }
  director.end();
  director.setRenderer(nullptr);
}
BENCHMARK(LightningFrame)->Unit(benchmark::kMillisecond);

}  // namespace

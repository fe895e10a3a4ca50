// Frame cost of the idle hall and launch to the first frame on the null renderer, and a minute of
// headless hall frames as gamehall --headless runs them (software surface, exact frame time).
#include <benchmark/benchmark.h>

#include "hall/AppDelegate.h"
#include "main/DesktopHost.h"
#include "platform/Clock.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/sdl/SdlRenderer.h"
#include "support/TempDir.h"

namespace {

void setUpFolders(const TempDir& dir) {
  gh::FileUtils::instance().setAssetRoot(GAMEHALL_ASSET_DIR);
  gh::FileUtils::instance().setWritablePath(dir.path());
  gh::SettingsStore::openShared(dir.file("settings.db"));
  gh::LogRecorder::setQuiet(true);
}

void IdleHallFrame(benchmark::State& state) {
  TempDir dir;
  setUpFolders(dir);
  AppDelegate app;
  app.applicationDidFinishLaunching();
  gh::Director& director = gh::Director::getInstance();
  for (int i = 0; i < 60; ++i) director.mainLoop(1.0f / 60);  // past the first-second timers
  for (auto _ : state) director.mainLoop(1.0f / 60);
  director.end();
}
BENCHMARK(IdleHallFrame)->Unit(benchmark::kMicrosecond);

void LaunchToFirstFrame(benchmark::State& state) {
  TempDir dir;
  setUpFolders(dir);
  for (auto _ : state) {
    AppDelegate app;
    app.applicationDidFinishLaunching();
    gh::Director::getInstance().mainLoop(1.0f / 60);
    state.PauseTiming();
    gh::Director::getInstance().end();
    state.ResumeTiming();
  }
}
BENCHMARK(LaunchToFirstFrame)->Unit(benchmark::kMillisecond);

// 3600 frames are a minute of game time; "realtime" is game seconds per CPU second (the goal: 200).
void HeadlessHallMinute(benchmark::State& state) {
  constexpr int kFramesPerMinute = 3600;
  TempDir dir;
  setUpFolders(dir);
  gh::Clock::instance().setMillis(gh::Clock::instance().nowMillis());
  AppDelegate app([](const std::string&) { return gh::SdlRenderer::createOffscreen(); });
  app.applicationDidFinishLaunching();
  gh::Director::getInstance().setDrawingEnabled(false);  // as the headless program runs
  DesktopHost host(app);
  for (int i = 0; i < 60; ++i) host.runFrame();  // past the first-second timers
  for (auto _ : state)
    for (int i = 0; i < kFramesPerMinute; ++i) host.runFrame();
  state.counters["realtime"] =
      benchmark::Counter(60.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  gh::Director::getInstance().end();
  gh::Clock::instance().useSystemTime();
}
BENCHMARK(HeadlessHallMinute)->Unit(benchmark::kMillisecond);

}  // namespace

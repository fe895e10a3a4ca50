// Frame cost of the idle hall, and launch to the first frame, on the null renderer.
#include <benchmark/benchmark.h>

#include "../../tests/support/TempDir.h"
#include "app/AppDelegate.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"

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

}  // namespace

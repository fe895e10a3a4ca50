// The desktop program: the game in a window, or headless for scenarios and screenshots.
#include <cstdio>

#include "app/AppDelegate.h"
#include "main/DesktopHost.h"
#include "main/DesktopOptions.h"
#include "main/ScenarioRunner.h"
#include "platform/Clock.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/Random.h"
#include "platform/SettingsStore.h"

namespace {

void setUpFolders(const DesktopOptions& options) {
  gh::FileUtils& files = gh::FileUtils::instance();
  files.setAssetRoot(options.assetDir.empty() ? GAMEHALL_ASSET_DIR : options.assetDir);
  if (!options.dataDir.empty()) files.setWritablePath(options.dataDir);
  gh::SettingsStore::openShared(files.writablePath() + "settings.db");
}

void setUpTime(const DesktopOptions& options) {
  gh::Clock& clock = gh::Clock::instance();
  // Headless time is the program's own: it starts at the wall clock and moves 1/60 s a frame.
  if (options.headless) clock.setMillis(clock.nowMillis());
  gh::Random::instance().seed(options.seed ? *options.seed : static_cast<long>(clock.nowSeconds()));
}

int runHeadless(const DesktopOptions& options, DesktopHost& host) {
  if (!options.scriptPath.empty()) {
    ScenarioRunner runner(host);
    if (!runner.runFile(options.scriptPath)) {
      std::fprintf(stderr, "%s\n", runner.error().c_str());
      return 1;
    }
  }
  for (long frame = 0; frame < options.frames.value_or(0) && !gh::Director::getInstance().isEnded(); ++frame)
    host.runFrame();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const auto options = DesktopOptions::parse(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "%s\n%s", error.c_str(), DesktopOptions::usage());
    return 2;
  }
  setUpFolders(*options);
  setUpTime(*options);

  AppDelegate app;
  app.applicationDidFinishLaunching();
  DesktopHost host(app);
  const int status = runHeadless(*options, host);

  gh::SettingsStore::instance().flush();
  gh::Director::getInstance().end();
  return status;
}

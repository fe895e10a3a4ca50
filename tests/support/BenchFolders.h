#pragma once
#include <string>

#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "services/SharedKeys.h"
#include "support/TempDir.h"

// The games' first-play pages stay closed: a benchmark times play, not a page over it.
inline void markFirstPlaySeen() {
  for (const char* game : {"tiles", "stars", "blocks", "slide"})
    gh::SettingsStore::instance().setBool(std::string(keys::kHowToSeenPrefix) + game, true);
}

// Where a screen's benchmark runs: the build's assets, a fresh writable folder with its own store,
// and a quiet log.
class BenchFolders {
 public:
  BenchFolders() {
    gh::FileUtils::instance().setAssetRoot(GAMEHALL_ASSET_DIR);
    gh::FileUtils::instance().setWritablePath(dir_.path());
    gh::SettingsStore::openShared(dir_.file("settings.db"));
    markFirstPlaySeen();
    gh::LogRecorder::setQuiet(true);
  }
  const TempDir& dir() const { return dir_; }

 private:
  TempDir dir_;
};

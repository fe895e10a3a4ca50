#pragma once
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "support/TempDir.h"

// Where a screen's benchmark runs: the build's assets, a fresh writable folder with its own store,
// and a quiet log.
class BenchFolders {
 public:
  BenchFolders() {
    gh::FileUtils::instance().setAssetRoot(GAMEHALL_ASSET_DIR);
    gh::FileUtils::instance().setWritablePath(dir_.path());
    gh::SettingsStore::openShared(dir_.file("settings.db"));
    gh::LogRecorder::setQuiet(true);
  }
  const TempDir& dir() const { return dir_; }

 private:
  TempDir dir_;
};

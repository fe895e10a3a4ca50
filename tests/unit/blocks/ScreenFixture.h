#pragma once
#include <gtest/gtest.h>

#include "games/blocks/ElsfkGlobals.h"
#include "games/blocks/screens/ElsfkDialog.h"
#include "games/blocks/screens/ElsfkGamesScence.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/NullRenderer.h"
#include "platform/SettingsStore.h"
#include "support/TempDir.h"

// The real game screen over the shipped assets, a store of its own and a renderer that only counts.
class ScreenFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;

  void SetUp() override {
    gh::FileUtils::instance().setAssetRoot(GAMEHALL_ASSET_DIR);
    gh::FileUtils::instance().setWritablePath(dir_.path());
    gh::SettingsStore::openShared(dir_.file("settings.db"));
    gh::LogRecorder::setQuiet(true);
    director().setRenderer(std::make_unique<gh::NullRenderer>());
  }

  void TearDown() override {
    ElsfkGamesScence::reset();
    director().end();
    director().setRenderer(nullptr);
  }

  static gh::Director& director() { return gh::Director::getInstance(); }
  static gh::SettingsStore& store() { return gh::SettingsStore::instance(); }

  ElsfkGamesScence* start(gh::ElsfkMode mode) {
    gh::ElsfkGlobals::instance().selectGameType = mode;
    director().runWithScene(ElsfkGamesScence::createScene());
    frames(1);
    return screen();
  }

  static ElsfkGamesScence* screen() {
    gh::Scene* scene = director().getRunningScene();
    return scene ? dynamic_cast<ElsfkGamesScence*>(scene->getChildByName(ElsfkGamesScence::kName)) : nullptr;
  }

  static ElsfkDialog* dialog() {
    for (const gh::Ptr<gh::Node>& child : screen()->getChildren())
      if (auto* found = dynamic_cast<ElsfkDialog*>(child.get())) return found;
    return nullptr;
  }

  static void frames(int count) {
    for (int i = 0; i < count; ++i) director().mainLoop(kFrame);
  }
  static void seconds(float time) { frames(static_cast<int>(time * 60 + 0.5f)); }

  static void key(gh::KeyCode code, bool pressed) {
    if (pressed) {
      director().getEventDispatcher().queueKeyPressed(code);
    } else {
      director().getEventDispatcher().queueKeyReleased(code);
    }
    frames(1);
  }

 private:
  TempDir dir_;
};

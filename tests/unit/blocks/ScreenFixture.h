#pragma once
#include <gtest/gtest.h>

#include "games/blocks/ElsfkGlobals.h"
#include "games/blocks/screens/ElsfkDialog.h"
#include "games/blocks/screens/ElsfkGamesScence.h"
#include "kit/UIUtils.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/NullRenderer.h"
#include "platform/SettingsStore.h"
#include "services/FirstPlay.h"
#include "support/ScreenTouches.h"
#include "support/TempDir.h"

// The real game screen over the shipped assets, a store of its own and a renderer that only counts.
class ScreenFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    gh::FileUtils::instance().setAssetRoot(GAMEHALL_ASSET_DIR);
    gh::FileUtils::instance().setWritablePath(dir_.path());
    gh::SettingsStore::openShared(dir_.file("settings.db"));
    store().setBool(FirstPlay::seenKey("blocks"), true);  // no first-play page over the well
    gh::LogRecorder::setQuiet(true);
    auto renderer = std::make_unique<gh::NullRenderer>();
    renderer_ = renderer.get();
    director().setRenderer(std::move(renderer));
  }

  void TearDown() override {
    ElsfkGamesScence::reset();
    director().end();
    director().setRenderer(nullptr);
  }

  static gh::Director& director() { return gh::Director::getInstance(); }
  static gh::SettingsStore& store() { return gh::SettingsStore::instance(); }

  ElsfkGamesScence* start(gh::ElsfkMode mode) {
    ElsfkGamesScence::reset();  // as every way out of a game does
    gh::ElsfkGlobals::instance().selectGameType = mode;
    director().runWithScene(ElsfkGamesScence::createScene());
    screen::frames(1);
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

  // The pictures one frame of the running scene draws.
  long picturesDrawn() {
    renderer_->resetCounts();
    director().drawFrame();
    return renderer_->counts().textures;
  }

  static void seconds(float time) { screen::frames(static_cast<int>(time * 60 + 0.5f)); }

  // The first node NAME that is visible, in the running scene.
  static gh::Node* visible(const std::string& name) {
    gh::Node* node = UIUtils::seekNodeByName(director().getRunningScene(), name);
    return node && node->isVisibleWithAncestors() ? node : nullptr;
  }

  // A tap at the centre of the visible node NAME; false when there is none.
  static bool tap(const std::string& name) {
    gh::Node* node = visible(name);
    if (!node) return false;
    const gh::Size size = node->getContentSize();
    const gh::Vec2 at = node->convertToWorldSpace({size.width / 2, size.height / 2});
    director().getEventDispatcher().queueTouch(gh::TouchPhase::Began, at);
    screen::frames(1);
    director().getEventDispatcher().queueTouch(gh::TouchPhase::Ended, at);
    screen::frames(1);
    return true;
  }

  static void key(gh::KeyCode code, bool pressed) {
    if (pressed) {
      director().getEventDispatcher().queueKeyPressed(code);
    } else {
      director().getEventDispatcher().queueKeyReleased(code);
    }
    screen::frames(1);
  }

 private:
  TempDir dir_;
  gh::NullRenderer* renderer_ = nullptr;
};

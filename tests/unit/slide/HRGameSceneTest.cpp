// The puzzle's game screen as the player meets it.
#include <gtest/gtest.h>

#include <algorithm>

#include "games/slide/HRKeys.h"
#include "games/slide/screens/HREscCouncilLayer.h"
#include "games/slide/screens/HRGameScene.h"
#include "kit/KeyLegend.h"
#include "platform/Director.h"
#include "platform/EventDispatcher.h"
#include "platform/FileUtils.h"
#include "platform/SettingsStore.h"
#include "services/FirstPlay.h"
#include "support/ScreenTouches.h"
#include "support/TempDir.h"

namespace {

// Starts the game scene directly, without passing through the level map, over the real assets and
// with settings kept in a temporary folder, so no test sees values stored by another.
class HRGameSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gh::FileUtils& files = gh::FileUtils::instance();
    files.setAssetRoot(GAMEHALL_ASSET_DIR);
    const auto& paths = files.searchPaths();
    if (std::find(paths.begin(), paths.end(), "hrd/") == paths.end()) files.addSearchPath("hrd");
    gh::SettingsStore::openShared(store_.file("s.db"));
    gh::SettingsStore::instance().setInt(keys::slide::kWhichGame, 3);
    // Stored before the scene is created, so that it starts as on a later visit and not as on the
    // first one.
    gh::SettingsStore::instance().setBool(FirstPlay::seenKey("slide"), true);
    gh::Director::getInstance().runWithScene(HRGameScene::createScene());
    screen::frames(2);
  }
  void TearDown() override {
    HRGameScene::clear();
    gh::Director::getInstance().end();
  }

  TempDir store_;
};

TEST_F(HRGameSceneTest, TheQuitDialogOpenedWhileTheKeysShowCoversThem) {
  // A precondition: unless the key legend already lies over the game screen, finding the dialog
  // above it would prove little.
  ASSERT_TRUE(screen::drawnOver(KeyLegend::kName, HRGameScene::kName));
  // The key release is only queued here, so frames have to run before the dialog can be expected.
  gh::Director::getInstance().getEventDispatcher().queueKeyReleased(gh::KeyCode::Back);
  screen::frames(2);
  ASSERT_TRUE(HRGameScene::isEscCouncilOpen());
  EXPECT_TRUE(screen::drawnOver(HREscCouncilLayer::kName, KeyLegend::kName));
}

}  // namespace

/*
 * Runs the level map over an asset tree whose layout file is cut short, and checks that opening a
 * level is refused with a toast while the map stays on screen. The tree is built in a temporary
 * directory before the scene starts, because the asset root must already point there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "games/stars/StarLayouts.h"
#include "games/stars/screens/StarLevel.h"
#include "games/stars/screens/StarLevelGame.h"
#include "kit/UIUtils.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/SettingsStore.h"
#include "support/LogCapture.h"
#include "support/ScreenTouches.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The real level map over the real assets, but for a layout file cut in the middle of a level.
class StarDamagedLayoutsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path real = GAMEHALL_ASSET_DIR;
    const fs::path root = assets_.path();
    // Links stand in for the real asset directories, except for "stars": writing the cut file
    // through a link would overwrite the real one.
    for (const fs::directory_entry& entry : fs::directory_iterator(real))
      if (entry.path().filename() != "stars")
        fs::create_directory_symlink(entry.path(), root / entry.path().filename());
    fs::create_directories(root / "stars");
    std::ifstream in(real / gh::StarLayouts::kAssetName, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    std::ofstream(root / gh::StarLayouts::kAssetName, std::ios::binary) << text.substr(0, text.size() / 2);
    gh::FileUtils::instance().setAssetRoot(root.string());
    gh::SettingsStore::openShared(store_.file("s.db"));
    gh::Director::getInstance().runWithScene(StarLevel::createScene());
    screen::frames(30);
  }
  void TearDown() override {
    gh::Director::getInstance().end();
    // FileUtils is shared by the whole process, so the real root is put back for later tests,
    // after the Director has ended.
    gh::FileUtils::instance().setAssetRoot(GAMEHALL_ASSET_DIR);
  }

  TempDir assets_;
  TempDir store_;
};

TEST_F(StarDamagedLayoutsTest, ALevelFromACutFileIsRefusedWithAToastOnTheMap) {
  LogCapture log;
  ASSERT_TRUE(screen::tap("StarLevelButton_1"));
  EXPECT_TRUE(log.contains("StarLayouts:"));
  EXPECT_EQ(screen::toastText(), std::string(StarLevelGame::kDamagedLevel));
  EXPECT_NE(UIUtils::seekNodeByName(screen::running(), StarLevel::kName), nullptr) << "the map stays";
}

}  // namespace

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "games/stars/StarLayouts.h"
#include "games/stars/screens/StarLevel.h"
#include "games/stars/screens/StarLevelGame.h"
#include "platform/FileUtils.h"
#include "support/LogCapture.h"
#include "support/ScreenFixture.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The real level map over the real assets, but for a layout file cut in the middle of a level.
class StarDamagedLayoutsTest : public ScreenTest {
 protected:
  void SetUp() override {
    const fs::path real = GAMEHALL_ASSET_DIR;
    const fs::path root = assets_.path();
    for (const fs::directory_entry& entry : fs::directory_iterator(real))
      if (entry.path().filename() != "stars")
        fs::create_directory_symlink(entry.path(), root / entry.path().filename());
    fs::create_directories(root / "stars");
    std::ifstream in(real / gh::StarLayouts::kAssetName, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    std::ofstream(root / gh::StarLayouts::kAssetName, std::ios::binary) << text.substr(0, text.size() / 2);
    gh::FileUtils::instance().setAssetRoot(root.string());
    ScreenTest::SetUp();
    gh::Director::getInstance().runWithScene(StarLevel::createScene());
    frames(30);
  }
  void TearDown() override {
    ScreenTest::TearDown();
    gh::FileUtils::instance().setAssetRoot(GAMEHALL_ASSET_DIR);
  }

  TempDir assets_;
};

TEST_F(StarDamagedLayoutsTest, ALevelFromACutFileIsRefusedWithAToastOnTheMap) {
  LogCapture log;
  tap("StarLevelButton_1");
  EXPECT_TRUE(log.contains("StarLayouts:"));
  EXPECT_EQ(toastText(), std::string(StarLevelGame::kDamagedLevel));
  EXPECT_NE(find(StarLevel::kName), nullptr) << "the map stays";
}

}  // namespace

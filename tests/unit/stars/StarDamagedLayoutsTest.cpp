#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/GameToast.h"
#include "app/UIUtils.h"
#include "games/stars/StarLayouts.h"
#include "games/stars/screens/StarLevel.h"
#include "games/stars/screens/StarLevelGame.h"
#include "platform/Director.h"
#include "platform/EventDispatcher.h"
#include "platform/FileUtils.h"
#include "platform/Label.h"
#include "platform/Scene.h"
#include "platform/SettingsStore.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The real level map over the real assets, but for a layout file cut in the middle of a level.
class StarDamagedLayoutsTest : public ::testing::Test {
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
    gh::SettingsStore::openShared(store_.file("s.db"));
    gh::Director::getInstance().runWithScene(StarLevel::createScene());
    frames(30);
  }
  void TearDown() override {
    gh::Director::getInstance().end();
    gh::FileUtils::instance().setAssetRoot(GAMEHALL_ASSET_DIR);
  }

  static void frames(int count) {
    for (int i = 0; i < count; ++i) gh::Director::getInstance().mainLoop(1.0f / 60);
  }
  static gh::Scene* running() { return gh::Director::getInstance().getRunningScene(); }
  static void tap(const std::string& name) {
    gh::Node* button = UIUtils::seekNodeByName(running(), name);
    ASSERT_NE(button, nullptr) << name;
    const gh::Size size = button->getContentSize();
    const gh::Vec2 centre = button->convertToWorldSpace({size.width / 2, size.height / 2});
    gh::EventDispatcher& events = gh::Director::getInstance().getEventDispatcher();
    events.dispatchTouch(gh::TouchPhase::Began, centre);
    events.dispatchTouch(gh::TouchPhase::Ended, centre);
    frames(2);
  }
  static std::optional<std::string> toastText() {
    gh::Node* toast = UIUtils::seekNodeByName(running(), GameToast::kPanelName);
    if (!toast) return std::nullopt;
    for (const gh::Ptr<gh::Node>& child : toast->getChildren())
      if (auto* label = dynamic_cast<gh::Label*>(child.get())) return label->getString();
    return std::string();
  }

  TempDir assets_;
  TempDir store_;
};

TEST_F(StarDamagedLayoutsTest, ALevelFromACutFileIsRefusedWithAToastOnTheMap) {
  LogCapture log;
  tap("StarLevelButton_1");
  EXPECT_TRUE(log.contains("StarLayouts:"));
  EXPECT_EQ(toastText(), std::string(StarLevelGame::kDamagedLevel));
  EXPECT_NE(UIUtils::seekNodeByName(running(), StarLevel::kName), nullptr) << "the map stays";
}

}  // namespace

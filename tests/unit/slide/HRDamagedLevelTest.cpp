/*
 * Runs the 3 x 3 level map over a temporary asset tree of symbolic links in which the level file
 * alone is an altered copy. The fixture builds that tree, points the shared FileUtils at it and
 * the shared SettingsStore at a fresh database, and only then starts the map, which works from
 * both. The test taps level buttons and judges the outcome by the log, the toast and the nodes of
 * the running scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "games/slide/HRKeys.h"
#include "games/slide/HRLevelReader.h"
#include "games/slide/screens/HRGameScene.h"
#include "games/slide/screens/HRLevel.h"
#include "kit/UIUtils.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/SettingsStore.h"
#include "support/LogCapture.h"
#include "support/ScreenTouches.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

constexpr int kDamagedLevel = 2;

// The real level map of the 3 x 3 grid over an asset tree that is the real one except for its level
// file, whose second line is damaged.
class HRDamagedLevelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path real = GAMEHALL_ASSET_DIR;
    const fs::path root = assets_.path();
    // The "hrd" folder is made for real below instead of linked. Through a link, the damaged
    // file's path would lead into the real assets and the write would change them.
    for (const fs::directory_entry& entry : fs::directory_iterator(real))
      if (entry.path().filename() != "hrd")
        fs::create_directory_symlink(entry.path(), root / entry.path().filename());
    fs::create_directories(root / "hrd" / "leltext");
    // Linking file by file leaves the name level_set_3.txt free for the damaged copy.
    for (const fs::directory_entry& entry : fs::directory_iterator(real / "hrd" / "leltext"))
      if (entry.path().filename() != "level_set_3.txt")
        fs::create_symlink(entry.path(), root / "hrd" / "leltext" / entry.path().filename());
    writeDamagedLevels(real / "hrd" / gh::HRLevelReader::fileName(3),
                       root / "hrd" / gh::HRLevelReader::fileName(3));
    gh::FileUtils& files = gh::FileUtils::instance();
    files.setAssetRoot(root.string());
    const auto& paths = files.searchPaths();
    // The search paths belong to the shared FileUtils and may already hold this entry from an
    // earlier test in the same process, so it is added only when absent.
    if (std::find(paths.begin(), paths.end(), "hrd/") == paths.end()) files.addSearchPath("hrd");
    gh::SettingsStore::openShared(store_.file("s.db"));
    gh::SettingsStore& store = gh::SettingsStore::instance();
    store.setInt(keys::slide::kWhichGame, 3);
    store.setInt("_three_maxlel_", 3);
    gh::Director::getInstance().runWithScene(HRLevel::createScene());
    screen::frames(90);  // the map has scrolled to the highest open level
  }
  void TearDown() override {
    HRGameScene::clear();
    gh::Director::getInstance().end();
  }

  // Line 2 keeps its length but a letter stands in place of its first number.
  static void writeDamagedLevels(const fs::path& from, const fs::path& to) {
    std::ifstream in(from, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), {}};
    const size_t line = gh::HRLevelReader::lineLength(3) * (kDamagedLevel - 1);
    ASSERT_GT(text.size(), line);
    text[line] = 'x';
    std::ofstream(to, std::ios::binary) << text;
  }

  static bool shows(const char* name) { return UIUtils::seekNodeByName(screen::running(), name) != nullptr; }
  static void tapLevel(int level) { ASSERT_TRUE(screen::tap("HRLevelButton_" + std::to_string(level))); }

  TempDir assets_;
  TempDir store_;
};

TEST_F(HRDamagedLevelTest, ADamagedLineIsRefusedWithAToastAndTheMapStaysUsable) {
  LogCapture log;
  tapLevel(kDamagedLevel);
  EXPECT_TRUE(log.contains("level_set_3.txt line 2 is damaged"));
  EXPECT_EQ(screen::toastText(), std::string(HRGameScene::kDamagedLevel));
  EXPECT_TRUE(shows(HRLevel::kName));
  EXPECT_FALSE(shows(HRGameScene::kName));
  // A null instance shows that the refusal left no game scene behind, not even one off screen.
  EXPECT_EQ(HRGameScene::getInstance(), nullptr);

  // Level 1 sits in the same file before the damaged line, so opening it proves that the map still
  // takes taps and that one bad line does not spoil the others.
  tapLevel(1);
  EXPECT_TRUE(shows(HRGameScene::kName));
  EXPECT_FALSE(shows(HRLevel::kName));
}

}  // namespace

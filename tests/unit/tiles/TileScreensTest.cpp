#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "games/tiles/screens/GameLayer.h"
#include "games/tiles/screens/GameLayer_New.h"
#include "games/tiles/screens/GameOverLayer.h"
#include "games/tiles/screens/SelectQuScene.h"
#include "kit/GameToast.h"
#include "kit/KeyLegend.h"
#include "kit/SharedDialogs.h"
#include "kit/UIUtils.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/Random.h"
#include "platform/SettingsStore.h"
#include "platform/ui/Widget.h"
#include "services/FirstPlay.h"
#include "services/SharedKeys.h"
#include "support/ScreenTouches.h"
#include "support/SqlExec.h"
#include "support/TempDir.h"

namespace {

constexpr int kEmptySong = 1;  // its table is there, without rows
constexpr int kSkinned = 1;
constexpr int kCircle = 4;

// The song list and the game screens over a copy of the shipped database in the writable folder,
// with the stamp kept (so the copy stays) but one table emptied.
class TileScreensTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    data_ = new TempDir;
    const std::string copy = data_->file("levelInfo.db");
    std::filesystem::copy_file(std::string(GAMEHALL_ASSET_DIR) + "/levelInfo.db", copy);
    execSql(copy, "delete from music_" + std::to_string(kEmptySong) + ";");
    gh::FileUtils::instance().setAssetRoot(GAMEHALL_ASSET_DIR);
    gh::FileUtils::instance().setWritablePath(data_->path());
  }
  static void TearDownTestSuite() {
    delete data_;
    data_ = nullptr;
  }
  void SetUp() override { gh::SettingsStore::openShared(settings_.file("s.db")); }
  void TearDown() override { gh::Director::getInstance().end(); }

  static gh::Node* find(const std::string& name) {
    return UIUtils::seekNodeByName(gh::Director::getInstance().getRunningScene(), name);
  }
  static void press(const std::string& name) {
    auto* widget = dynamic_cast<gh::ui::Widget*>(find(name));
    ASSERT_NE(widget, nullptr) << name;
    ASSERT_TRUE(widget->isVisibleWithAncestors()) << name;
    const gh::Vec2 centre = widget->convertToWorldSpace(
        {widget->getContentSize().width / 2, widget->getContentSize().height / 2});
    gh::EventDispatcher& events = gh::Director::getInstance().getEventDispatcher();
    events.dispatchTouch(gh::TouchPhase::Began, centre);
    events.dispatchTouch(gh::TouchPhase::Ended, centre);
  }

  // From the song list through the prop dialog to the game screen of the song in the look.
  static TileGameLayer* openSong(int song, int skin) {
    gh::SettingsStore::instance().setInt(keys::kUseSkin, skin);
    gh::Director::getInstance().runWithScene(SelectQuScene::createScene());
    screen::frames(2);
    press("Button_" + std::to_string(song));
    screen::frames(2);
    if (!find("SelectPropLayer")) return nullptr;
    press("Button_start");
    screen::frames(2);
    return dynamic_cast<TileGameLayer*>(find(skin == kCircle ? GameLayer::kName : GameLayer_New::kName));
  }

  // A song the database has no rows for stays in the list, greyed; a tap only explains, with the
  // toast: no prop dialog, no game, no notes spent and no record stored.
  static void expectLockedOut(int song) {
    gh::SettingsStore& store = gh::SettingsStore::instance();
    store.setInt(keys::kNotes, 100);
    gh::Director::getInstance().runWithScene(SelectQuScene::createScene());
    screen::frames(2);
    gh::Node* button = find("Button_" + std::to_string(song));
    ASSERT_NE(button, nullptr);
    EXPECT_NE(button->getColor().r, 255) << "greyed";
    press("Button_" + std::to_string(song));
    screen::frames(2);
    EXPECT_EQ(find("SelectPropLayer"), nullptr);
    EXPECT_NE(find(GameToast::kPanelName), nullptr);
    EXPECT_EQ(store.getInt(keys::kNotes, 0), 100);
    EXPECT_FALSE(store.rawValue("music_star_" + std::to_string(song)).has_value());
  }

  static TempDir* data_;
  TempDir settings_;
};

TempDir* TileScreensTest::data_ = nullptr;

TEST_F(TileScreensTest, ASongWithAnEmptyTableIsLockedOutWithAToast) { expectLockedOut(kEmptySong); }

TEST_F(TileScreensTest, TheOtherSongsKeepTheirRowsInBothLooks) {
  for (const int skin : {kSkinned, kCircle}) {
    TileGameLayer* game = openSong(2, skin);
    ASSERT_NE(game, nullptr) << "skin " << skin;
    EXPECT_GT(game->board().totalHeight(), 2 * gh::TileBoard::kRow);
  }
}

TEST_F(TileScreensTest, ThePauseOpenedWhileTheKeysShowCoversThem) {
  gh::SettingsStore::instance().setBool(FirstPlay::seenKey("tiles"), true);
  ASSERT_NE(openSong(2, kSkinned), nullptr);
  ASSERT_NE(find(KeyLegend::kName), nullptr);
  gh::EventDispatcher& events = gh::Director::getInstance().getEventDispatcher();
  events.queueKeyPressed(gh::KeyCode::Back);
  screen::frames(1);
  events.queueKeyReleased(gh::KeyCode::Back);
  screen::frames(1);
  ASSERT_NE(find(TileGameLayer::kExitName), nullptr);
  EXPECT_TRUE(screen::drawnOver(TileGameLayer::kExitName, KeyLegend::kName));
}

}  // namespace

namespace {

// The result gets the advert or the click award, one in two; the draw comes from the seeded source.
TEST_F(TileScreensTest, TheResultOpensTheAdvertOrTheClickAwardByTheDraw) {
  int clickAwards = 0;
  SharedDialogs::registerClickAward([&] { ++clickAwards; });
  int seen[2] = {0, 0};
  for (long seed = 1; seed <= 8; ++seed) {
    gh::Random::instance().seed(seed);
    const int expected = gh::Random(seed).uniformInt(0, 1);
    const int before = clickAwards;
    gh::Ptr<GameOverLayer> result = GameOverLayer::createLayer(1, 10);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(clickAwards - before, expected) << "seed " << seed;
    ++seen[expected];
  }
  EXPECT_GT(seen[0], 0);
  EXPECT_GT(seen[1], 0);
  SharedDialogs::registerClickAward({});
}

}  // namespace

/*
 * Opens the hall's dialogs as a player would and checks what they store, show and log. The tests
 * press buttons by name and run frames for the dialogs to open or close. Hostile or incomplete
 * shop data and stored settings are fed in through the same globals and store that the dialogs
 * read. The fixture resets those globals after each test, since they outlast the screens.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "hall/HallScene.h"
#include "hall/SettingLayer.h"
#include "hall/SkinLayer.h"
#include "hall/StoreLayer.h"
#include "kit/UIUtils.h"
#include "net/link/ShopGoodsInfo.h"
#include "platform/Clock.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/NotificationCenter.h"
#include "platform/SettingsStore.h"
#include "platform/ui/TextAtlas.h"
#include "platform/ui/Widget.h"
#include "services/AppGlobals.h"
#include "services/SharedKeys.h"
#include "services/UserData.h"
#include "support/LogCapture.h"
#include "support/ScreenTouches.h"
#include "support/TempDir.h"

namespace {

class HallDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gh::FileUtils::instance().setAssetRoot(GAMEHALL_ASSET_DIR);
    gh::SettingsStore::openShared(dir_.file("s.db"));
    // Today's daily rewards are taken, so no reward dialog opens over the hall.
    gh::Clock::instance().setLocal(2026, 1, 5, 10, 0, 0);
    // The date must be the day set on the clock above, written without leading zeros, or the login
    // reward would count as not yet taken.
    gh::SettingsStore::instance().setString("LastDate_Login", "2026-1-5-4");
    gh::SettingsStore::instance().setBool("exchangeAward", true);
  }
  void TearDown() override {
    gh::Clock::instance().useSystemTime();
    gh::gShopGoods.clear();
    UserData::getInstance()->resetData();
    g_is_login_success = false;
    gh::Director::getInstance().end();
  }
  gh::Scene* runHall() {
    gh::Director::getInstance().runWithScene(HallScene::createScene());
    screen::frames(2);
    return gh::Director::getInstance().getRunningScene();
  }
  // Fails on a missing or hidden button, so a test cannot press what a player could not see. A
  // failed ASSERT here returns from this helper only, and the test goes on. No frames are run, so
  // the caller decides how long to wait.
  static void press(gh::Node* root, const std::string& button) {
    auto* widget = dynamic_cast<gh::ui::Widget*>(UIUtils::seekNodeByName(root, button));
    ASSERT_NE(widget, nullptr) << button;
    ASSERT_TRUE(widget->isVisibleWithAncestors()) << button;
    const gh::Vec2 centre = widget->convertToWorldSpace(
        {widget->getContentSize().width / 2, widget->getContentSize().height / 2});
    gh::EventDispatcher& events = gh::Director::getInstance().getEventDispatcher();
    events.dispatchTouch(gh::TouchPhase::Began, centre);
    events.dispatchTouch(gh::TouchPhase::Ended, centre);
  }
  // Dispatched at once, not queued, so the key has been handled when this returns.
  static void backKey() {
    gh::EventDispatcher& events = gh::Director::getInstance().getEventDispatcher();
    events.dispatchKey(gh::KeyCode::Back, true);
    events.dispatchKey(gh::KeyCode::Back, false);
  }
  static gh::ShopGoodsInfo goods(int diamonds, float price) {
    gh::ShopGoodsInfo info;
    info.diamonds = diamonds;
    info.price = price;
    return info;
  }

  TempDir dir_;
};

TEST_F(HallDialogsTest, VibrationOnlyWhenSwitchedOn) {
  gh::Scene* scene = runHall();
  // Starts after the hall is up, so nothing logged while it was built is counted.
  LogCapture log;
  press(scene, "Button_setting");
  screen::frames(20);
  press(scene, "Button_shake_on");
  EXPECT_FALSE(log.contains("doVibrate")) << "switching off does not vibrate";
  // The default is the opposite of the expected value, here and after switching back on, so a
  // setting that was never written fails the check.
  EXPECT_FALSE(gh::SettingsStore::instance().getBool(keys::kShakeOn, true));
  press(scene, "Button_shake_off");
  EXPECT_TRUE(gh::SettingsStore::instance().getBool(keys::kShakeOn, false));
  int vibrations = 0;
  for (const std::string& line : log.lines()) vibrations += line.find("doVibrate") != std::string::npos;
  EXPECT_EQ(vibrations, 1);
}

TEST_F(HallDialogsTest, TheBackKeyClosesEachDialogBeforeItReachesTheJavaSide) {
  gh::Scene* scene = runHall();
  g_is_login_success = true;
  screen::frames(10);  // the reward icons are placed beside the hall
  // Taken once the reward icons are in place, because they are children of the scene too and would
  // spoil the count. From here one more child means an open dialog.
  const size_t hallOnly = scene->getChildrenCount();
  for (const char* opener : {"Button_setting", "Button_skin", "Button_shop"}) {
    // A new capture for each dialog, so a line from one round cannot affect the next.
    LogCapture log;
    press(scene, opener);
    screen::frames(20);
    ASSERT_EQ(scene->getChildrenCount(), hallOnly + 1) << opener << " opens a dialog beside the hall";
    backKey();
    screen::frames(20);
    EXPECT_EQ(scene->getChildrenCount(), hallOnly) << opener << "'s dialog closes";
    EXPECT_FALSE(log.contains("onPressBack")) << opener;
  }
  LogCapture log;
  backKey();
  EXPECT_TRUE(log.contains("onPressBack"));
}

TEST_F(HallDialogsTest, AStoredSkinOutsideOneToFourOpensOnSkinOne) {
  // 0 and 5 sit right beside the valid range of 1 to 4; -1 and the largest int are further out.
  for (int stored : {0, 5, -1, INT_MAX}) {
    gh::SettingsStore::instance().setInt(keys::kIsSelect, stored);
    gh::Ptr<SkinLayer> layer = SkinLayer::create();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->shownSkin(), 1) << stored;
  }
}

TEST_F(HallDialogsTest, AbsurdGoodsAreShownTruncatedAndFitTheirRow) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  gh::gShopGoods = {goods(INT_MAX, 1e30f),
                    goods(-5, -3.7f),
                    goods(0, nan),
                    goods(60, 6.0f),
                    goods(15, 1.5f),
                    goods(7, std::numeric_limits<float>::infinity()),
                    goods(1, 1)};
  gh::gShopGoods[0].name = std::string(100000, 'x');
  gh::Ptr<StoreLayer> store = StoreLayer::createLayer(StoreLayer::kPurchasePage);
  ASSERT_NE(store, nullptr);
  const struct {
    int row;
    const char *diamonds, *price;
  } rows[] = {{1, "2147483647", "2147483647"}, {2, "-5", "-3"}, {3, "0", "0"}, {4, "60", "6"}, {5, "15", "1"},
              {6, "7", "2147483647"}};
  for (const auto& row : rows) {
    const std::string n = std::to_string(row.row);
    gh::Node* coin = UIUtils::seekNodeByName(store.get(), "AtlasLabel_coin_" + n);
    gh::Node* price = UIUtils::seekNodeByName(store.get(), "AtlasLabel_price_" + n);
    gh::Node* button = UIUtils::seekNodeByName(store.get(), "Button_" + n);
    // Checked before the casts below, which are used without a test of their own.
    ASSERT_TRUE(coin && price && button) << n;
    EXPECT_EQ(dynamic_cast<gh::ui::TextAtlas*>(coin)->getString(), row.diamonds) << n;
    EXPECT_EQ(dynamic_cast<gh::ui::TextAtlas*>(price)->getString(), row.price) << n;
    // The button's position is its centre, so half its width is taken off to get the left edge.
    const float buttonLeft = button->getPositionX() - button->getContentSize().width / 2;
    // The label's right edge is its position plus its scaled width, so a long number passes only
    // if it is shrunk enough to stay left of the button.
    EXPECT_LE(coin->getPositionX() + coin->getContentSize().width * coin->getScaleX(), buttonLeft) << n;
    // The price is measured against the button's own width, not its place in the row, because its
    // position is relative to the button.
    EXPECT_LE(price->getPositionX() + price->getContentSize().width * price->getScaleX(),
              button->getContentSize().width)
        << n;
  }
}

// Five goods are treated like none: the list is not shown in part. Row 1 is pressed because it
// would have had an item, and neither the failed order's log line nor a toast may follow.
TEST_F(HallDialogsTest, FiveGoodsOrNoneLeaveTheRowsEmptyAndInert) {
  for (size_t count : {0u, 5u}) {
    gh::gShopGoods.assign(count, goods(60, 6));
    gh::Scene* scene = runHall();
    g_is_login_success = true;
    press(scene, "Button_shop");
    screen::frames(20);
    LogCapture log;
    for (int row = 1; row <= StoreLayer::kRowCount; ++row) {
      const std::string n = std::to_string(row);
      EXPECT_EQ(dynamic_cast<gh::ui::TextAtlas*>(UIUtils::seekNodeByName(scene, "AtlasLabel_coin_" + n))
                    ->getString(),
                "");
      EXPECT_EQ(dynamic_cast<gh::ui::TextAtlas*>(UIUtils::seekNodeByName(scene, "AtlasLabel_price_" + n))
                    ->getString(),
                "");
    }
    press(scene, "Button_1");
    screen::frames(2);
    EXPECT_FALSE(log.contains("下单失败")) << count << " goods: the row is not bound";
    EXPECT_EQ(UIUtils::seekNodeByName(scene, "GameToast"), nullptr);
    // Ends this hall so that the next count starts with a newly built one.
    gh::Director::getInstance().end();
  }
}

TEST_F(HallDialogsTest, TheShopFollowsTheDiamondsOnlyWhileItIsShown) {
  gh::Scene* scene = runHall();
  g_is_login_success = true;
  press(scene, "Button_add_note");
  screen::frames(20);
  auto* coin = dynamic_cast<gh::ui::TextAtlas*>(UIUtils::seekNodeByName(scene, "AtlasLabel_coin"));
  // Writing the field changes no label by itself; the notification makes the open shop read it
  // again.
  UserData::getInstance()->goldNum = 42;
  gh::NotificationCenter::getInstance().postNotification("updateGameInfo");
  // The hall's own "AtlasLabel_coin" comes first in the tree; the shop's is on its exchange page.
  gh::Node* shop = scene->getChildByName("StoreLayer");
  ASSERT_NE(shop, nullptr);
  auto* shopCoin = dynamic_cast<gh::ui::TextAtlas*>(UIUtils::seekNodeByName(shop, "AtlasLabel_coin"));
  ASSERT_TRUE(coin && shopCoin);
  EXPECT_EQ(shopCoin->getString(), "42");
  // Holds the shop after the scene lets go of it, so shopCoin stays valid. It also means the last
  // check tests closing, not destruction: the layer still exists when 7 is announced and must keep
  // showing 42.
  gh::Ptr<gh::Node> keep(shop);
  press(scene, "Button_close");
  screen::frames(30);
  ASSERT_EQ(scene->getChildByName("StoreLayer"), nullptr);
  UserData::getInstance()->goldNum = 7;
  gh::NotificationCenter::getInstance().postNotification("updateGameInfo");
  EXPECT_EQ(shopCoin->getString(), "42") << "a closed shop observes nothing";
}

}  // namespace

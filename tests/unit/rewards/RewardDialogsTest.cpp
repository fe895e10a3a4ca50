// The dialogs over the reward rules, driven frame by frame on a plain screen.
#include <gtest/gtest.h>

#include "kit/UIUtils.h"
#include "platform/Clock.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/LabelAtlas.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SettingsStore.h"
#include "platform/ui/Button.h"
#include "rewards/ClickAwardLayer.h"
#include "rewards/ClickManage.h"
#include "rewards/LoginAwardLayer.h"
#include "rewards/LoginAwardManage.h"
#include "support/LogCapture.h"
#include "support/ScreenTouches.h"
#include "support/TempDir.h"

namespace {

// The dialogs use the shared store, clock, director and random source, so each test sets these up
// itself. The store file lies in a temporary directory, which gives every test an empty wallet.
class RewardDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gh::FileUtils::instance().setAssetRoot(GAMEHALL_ASSET_DIR);
    gh::SettingsStore::openShared(dir_.file("s.db"));
    gh::Clock::instance().setLocal(2026, 6, 1, 10, 0, 0);
    director().runWithScene(gh::Scene::create());
    screen::frames(1);
  }
  void TearDown() override {
    director().end();
    // The clock is shared by the whole process; left fixed, it would carry this date into later
    // tests.
    gh::Clock::instance().useSystemTime();
  }
  static gh::Director& director() { return gh::Director::getInstance(); }
  static gh::Node* screen() { return director().getRunningScene(); }
  static gh::Node* find(const std::string& name) { return UIUtils::seekNodeByName(screen(), name); }
  // Sends both phases straight to the dispatcher without running a frame, so pressing takes no
  // game time. A failed ASSERT leaves only this helper, not the test that called it.
  static void press(const std::string& name) {
    auto* widget = dynamic_cast<gh::ui::Widget*>(find(name));
    ASSERT_NE(widget, nullptr) << name;
    const gh::Vec2 centre = widget->convertToWorldSpace(
        {widget->getContentSize().width / 2, widget->getContentSize().height / 2});
    gh::EventDispatcher& events = director().getEventDispatcher();
    events.dispatchTouch(gh::TouchPhase::Began, centre);
    events.dispatchTouch(gh::TouchPhase::Ended, centre);
  }
  // Seeds the random source so that the next tapping game gets LIMIT ticks.
  static void nextClickLimit(int limit) {
    // Tries seeds on a separate source until a game built from it has the wanted limit, then seeds
    // the shared one alike. This holds only if the game is the next to draw from the shared
    // source, and the loop does not end for a limit no game can have.
    for (long seed = 1;; ++seed) {
      gh::Random probe(seed);
      if (ClickAwardPlay(probe).tickLimit() == limit) return gh::Random::instance().seed(seed);
    }
  }
  static int notes() { return gh::SettingsStore::instance().getInt("system_prop_1", 0); }

  TempDir dir_;
  LogCapture log_;
};

}  // namespace

TEST_F(RewardDialogsTest, ASignInClaimPaysBeforeThePopupAndDisablesTheButton) {
  LoginAwardManage::getInstance()->ShowTipAtHall();
  screen::frames(20);
  ASSERT_NE(find(LoginAwardLayer::kName), nullptr) << "nothing claimed today: the dialog opens by itself";
  auto* get = dynamic_cast<gh::ui::Button*>(find("Button_get"));
  ASSERT_NE(get, nullptr);
  EXPECT_TRUE(get->isEnabled());
  EXPECT_FALSE(find("Image_have_get_1")->isVisible());
  EXPECT_FALSE(find("Image_have_not_1")->isVisible());
  press("Button_get");
  // No frame runs between the press and this check, so the payment cannot depend on the popup's
  // animation.
  EXPECT_EQ(notes(), 15) << "paid before any frame of the popup";
  EXPECT_FALSE(gh::SettingsStore::instance().hasPendingChanges());
  EXPECT_FALSE(get->isEnabled());
  EXPECT_TRUE(find("Image_have_get_1")->isVisible());
  EXPECT_TRUE(find("Image_tomorrow_2")->isVisible());
  ASSERT_NE(find("AwardNode"), nullptr);
  EXPECT_EQ(dynamic_cast<gh::LabelAtlas*>(find("AwardCount"))->getString(), "15");
  // The popup and the dialogs get 20 frames to finish opening or closing before the next step.
  screen::frames(20);
  press("Button_close_node");
  screen::frames(20);
  EXPECT_EQ(find("AwardNode"), nullptr);
  press("Button_close");
  screen::frames(20);
  EXPECT_EQ(find(LoginAwardLayer::kName), nullptr);
  LoginAwardManage::getInstance()->ShowTipAtHall();
  EXPECT_EQ(find(LoginAwardLayer::kName), nullptr) << "claimed today: it stays shut";
}

TEST_F(RewardDialogsTest, ATappingGameOf180TicksEndsOnThe181stAndPaysByTheTaps) {
  struct Case {
    int limit, taps, notes;
  } cases[] = {{180, 9, 0}, {180, 15, 15}, {300, 31, 30}};
  for (const Case& c : cases) {
    gh::SettingsStore::instance().setInt("system_prop_1", 0);
    // The limit is drawn when the dialog opens, so the seed must be set just before.
    nextClickLimit(c.limit);
    ClickManage::getInstance()->showClickLayer();
    auto* dialog = dynamic_cast<ClickAwardLayer*>(find(ClickAwardLayer::kName));
    ASSERT_NE(dialog, nullptr);
    // All taps land before the first tick, since press() runs no frame; the frames below then only
    // use up the time.
    for (int tap = 0; tap < c.taps; ++tap) press("Button_charge");
    screen::frames(c.limit);
    EXPECT_EQ(find("AwardNode"), nullptr) << "still running after " << c.limit << " ticks";
    // Clearing the log here proves that the advert line comes from the final tick and not from
    // earlier in the play.
    log_.clear();
    screen::frames(1);
    ASSERT_NE(find("AwardNode"), nullptr) << "over on tick " << c.limit + 1;
    EXPECT_EQ(dynamic_cast<gh::LabelAtlas*>(find("AwardCount"))->getString(), std::to_string(c.notes));
    EXPECT_EQ(notes(), c.notes);
    EXPECT_TRUE(log_.contains("showInsertStatic")) << "an advert at the end of a play";
    EXPECT_FALSE(dynamic_cast<gh::ui::Button*>(find("Button_charge"))->isEnabled());
    // The next case searches by the same names, so this dialog and its award popup must be gone by
    // then.
    dialog->removeFromParent();
  }
}

/*
 * Drives the shared interface helpers over one bare scene run by the director. Input goes into the
 * event queue and a frame delivers it; listeners on the scene count what gets past whatever lies
 * over it. Time moves in frames of 1/60 s, so the frame counts bound the lengths of the fades,
 * exits and counts. Routes, the autoplay switch and the device's keys outlive a test, so what a
 * test changes there is put back before the next.
 */
#include <gtest/gtest.h>

#include "kit/AutoPlay.h"
#include "kit/DigitCounter.h"
#include "kit/HowToPlay.h"
#include "kit/KeyLegend.h"
#include "kit/ModalLayer.h"
#include "kit/SceneRouter.h"
#include "kit/SharedDialogs.h"
#include "kit/TipPicture.h"
#include "platform/Device.h"
#include "platform/Director.h"
#include "platform/EventDispatcher.h"
#include "platform/EventListenerKeyboard.h"
#include "platform/EventListenerTouchOneByOne.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SettingsStore.h"
#include "platform/ui/TextAtlas.h"
#include "support/LogCapture.h"
#include "support/ScreenTouches.h"
#include "support/TempDir.h"

namespace {

class AppKitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene_ = gh::Scene::create();
    director().runWithScene(scene_);
    screen::frames(1);
  }
  // Autoplay's switch is static: left on, it would break the autoplay test's check that it is off
  // by default.
  void TearDown() override {
    AutoPlay::setEnabled(false);
    director().end();
  }
  static gh::Director& director() { return gh::Director::getInstance(); }
  static gh::EventDispatcher& events() { return director().getEventDispatcher(); }
  // A listener on the screen under the dialog that counts what reaches it.
  void listenOnScreen() {
    gh::Ptr<gh::EventListenerTouchOneByOne> touches = gh::EventListenerTouchOneByOne::create();
    // The comma operator counts first and then returns true, which claims the touch. Only Began
    // counts, so one tap adds one.
    touches->onTouchBegan = [this](gh::Touch*, gh::Event*) { return ++screenTouches_, true; };
    events().addEventListenerWithSceneGraphPriority(touches, scene_);
    gh::Ptr<gh::EventListenerKeyboard> keys = gh::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](gh::KeyCode, gh::Event*) { ++screenKeys_; };
    events().addEventListenerWithSceneGraphPriority(keys, scene_);
  }
  // Queues both halves of the tap and runs the frame that delivers them, so the counters can be
  // read on return.
  void tap(gh::Vec2 at) {
    events().queueTouch(gh::TouchPhase::Began, at);
    events().queueTouch(gh::TouchPhase::Ended, at);
    screen::frames(1);
  }
  void backKey() {
    events().queueKeyPressed(gh::KeyCode::Back);
    events().queueKeyReleased(gh::KeyCode::Back);
    screen::frames(1);
  }

  gh::Ptr<gh::Scene> scene_;
  int screenTouches_ = 0;
  int screenKeys_ = 0;
};

// Follows one dialog from fade-in to removal. The last tap and key do reach the screen, which
// proves that the listeners worked and the earlier zeros were the dialog's doing.
TEST_F(AppKitTest, ADialogSwallowsTouchesAndTakesTheBackKeyUntilItHasClosed) {
  listenOnScreen();
  gh::Ptr<ModalLayer> dialog = ModalLayer::create();
  dialog->showOn(scene_, 10);
  EXPECT_EQ(dialog->getLocalZOrder(), 10);
  EXPECT_EQ(dialog->dim()->getOpacity(), 0) << "the dim fades in";
  screen::frames(20);
  EXPECT_EQ(dialog->dim()->getOpacity(), ModalLayer::kDefaultDim.a);

  tap({100, 100});
  EXPECT_EQ(screenTouches_, 0);
  backKey();  // closes the dialog; the screen never hears it
  EXPECT_EQ(screenKeys_, 0);
  EXPECT_TRUE(dialog->isClosing());
  backKey();
  tap({100, 100});
  EXPECT_EQ(screenKeys_ + screenTouches_, 0) << "still modal while the exit runs";
  // The two back keys and the tap each ran a frame, so the exit gets at most 3 + 12 = 15 frames,
  // 0.25 s, to remove the dialog.
  screen::frames(12);
  EXPECT_EQ(dialog->getParent(), nullptr);
  tap({100, 100});
  backKey();
  EXPECT_EQ(screenTouches_, 1);
  EXPECT_EQ(screenKeys_, 1);
}

// The first-play tests' store: a folder of their own, closed before the folder goes.
class FirstPlayStore {
 public:
  FirstPlayStore() { gh::SettingsStore::openShared(dir_.file("settings.db")); }
  // A destructor's body runs before the members are destroyed, so the store is closed while dir_
  // still has its folder.
  ~FirstPlayStore() { gh::SettingsStore::closeShared(); }

 private:
  TempDir dir_;
};

// Looks at direct children only and compares the whole text; a label nested deeper is not found.
bool showsText(gh::Node* parent, const std::string& text) {
  for (const gh::Ptr<gh::Node>& child : parent->getChildren()) {
    auto* label = dynamic_cast<gh::Label*>(child.get());
    if (label && label->getString() == text) return true;
  }
  return false;
}

// The second call comes while the first page is still up, so it is refused without waiting for the
// page to close. D stands for a key other than Back. The scene counts releases, so its zero also
// covers the release that follows the closing press.
TEST_F(AppKitTest, TheFirstPlayPageShowsOnceAndAKeyClosesItWithoutReachingTheGame) {
  FirstPlayStore store;
  listenOnScreen();
  const HowToPlay::Page page{"title", {"rule"}, "KEYS"};
  HowToPlay* shown = HowToPlay::showFirstTime(scene_, "kit_first", page);
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(showsText(shown, "KEYS"));
  EXPECT_EQ(HowToPlay::showFirstTime(scene_, "kit_first", page), nullptr) << "seen once, never again";
  screen::frames(20);
  events().queueKeyPressed(gh::KeyCode::D);
  events().queueKeyReleased(gh::KeyCode::D);
  screen::frames(15);
  EXPECT_EQ(screenKeys_, 0);
  EXPECT_EQ(scene_->getChildByName(HowToPlay::kName), nullptr);
}

TEST_F(AppKitTest, ADeviceWithoutKeysShowsNoLegendAndNoKeysOnThePage) {
  FirstPlayStore store;
  gh::Device::setHasKeys(false);
  KeyLegend::show(scene_, "KEYS", {270, 480}, {200, 40}, 1);
  EXPECT_EQ(scene_->getChildByName(KeyLegend::kName), nullptr);
  HowToPlay* shown = HowToPlay::showFirstTime(scene_, "kit_touch_only", {"title", {"rule"}, "KEYS"});
  // Put back before the ASSERT, which leaves the test when it fails and would otherwise leave
  // later tests on a device without keys.
  gh::Device::setHasKeys(true);
  ASSERT_NE(shown, nullptr);
  EXPECT_FALSE(showsText(shown, "KEYS"));
  EXPECT_TRUE(showsText(shown, "rule"));
  // The same call as above now adds the legend, so its absence before came from the device setting
  // alone.
  KeyLegend::show(scene_, "KEYS", {270, 480}, {200, 40}, 1);
  EXPECT_NE(scene_->getChildByName(KeyLegend::kName), nullptr);
}

// Frames add up over the test: 1 + 16 = 17 (0.28 s) for full opacity, 87 (1.45 s) with the tip
// still there, 91 (1.52 s) with it gone. The tip is looked up by name at the end because its
// pointer may no longer be valid.
TEST_F(AppKitTest, TipPictureFadesInStaysAndRemovesItselfAndANewOneReplacesIt) {
  gh::Node* first = TipPicture::show(scene_, "public/tip.png");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getOpacity(), 0);
  gh::Node* tip = TipPicture::show(scene_, "public/tip.png");
  screen::frames(1);
  EXPECT_EQ(scene_->getChildrenCount(), 1u) << "the second tip replaced the first";
  screen::frames(16);
  EXPECT_EQ(tip->getOpacity(), 255);
  screen::frames(70);  // 1.45 s in all: fading out
  EXPECT_NE(scene_->getChildByName(TipPicture::kNodeName), nullptr);
  screen::frames(4);
  EXPECT_EQ(scene_->getChildByName(TipPicture::kNodeName), nullptr);
}

// A count from 0 to 100 in ten steps adds 10 a step, and three frames are one step of 0.05 s,
// hence "10".
TEST_F(AppKitTest, DigitCounterCountsOnDigitLabelsAndRefusesOthers) {
  gh::Ptr<gh::ui::TextAtlas> label = gh::ui::TextAtlas::create("0", "public/digits.png", 18, 40, '0');
  scene_->addChild(label);
  EXPECT_TRUE(DigitCounter::countTo(label, 0, 100, 0.5f));  // ten steps of 0.05 s
  EXPECT_EQ(label->getString(), "0");
  screen::frames(3);
  EXPECT_EQ(label->getString(), "10");
  DigitCounter::countTo(label, 100, 40, 0.1f);  // replaces the first count
  screen::frames(12);
  EXPECT_EQ(label->getString(), "40");
  // One more second goes well past the 0.5 s of the first count; were it still running, it would
  // have overwritten the 40.
  screen::frames(60);
  EXPECT_EQ(label->getString(), "40");

  LogCapture log;
  gh::Ptr<gh::Label> text = gh::Label::createWithSystemFont("0", "Helvetica", 20, gh::Size{},
                                                            gh::TextAlign::Left, gh::TextVAlign::Top);
  EXPECT_FALSE(DigitCounter::set(text, 5));
  EXPECT_TRUE(log.contains("is not a digit label"));
}

// Covers both ways a route can be missing: game 4 is registered with an empty function, game 6 is
// not registered here at all.
TEST_F(AppKitTest, RouterOpensRegisteredScreensAndLogsEmptyRoutes) {
  LogCapture log;
  gh::Ptr<gh::Scene> game = gh::Scene::create(), hall = gh::Scene::create();
  SceneRouter::registerGame(3, [&] { return game; });
  SceneRouter::registerGame(4, {});
  SceneRouter::registerHall([&] { return hall; });
  EXPECT_TRUE(SceneRouter::openGame(3));
  screen::frames(1);
  EXPECT_EQ(director().getRunningScene(), game.get());
  EXPECT_FALSE(SceneRouter::openGame(4));
  EXPECT_TRUE(log.contains("game 4 has no screen in this build"));
  EXPECT_FALSE(SceneRouter::openGame(6));
  EXPECT_TRUE(SceneRouter::openHall());
  screen::frames(1);
  EXPECT_EQ(director().getRunningScene(), hall.get());
  // The routes outlive the test while their lambdas refer to its local scenes, so they are emptied
  // before those go.
  SceneRouter::registerGame(3, {});
  SceneRouter::registerHall({});
}

// Offers a single Began on the first request and nothing later, so extra steps cannot raise the
// touch count. The number of requests shows whether autoplay consulted it at all.
struct TapOnce : AutoPlayer {
  int asked = 0;
  void chooseInputs(std::vector<AutoPlayInput>& inputs) override {
    if (asked++ == 0) inputs.push_back(AutoPlayInput::touch(gh::TouchPhase::Began, {20, 30}));
  }
};

TEST_F(AppKitTest, AutoplayQueuesThePlayersInputsOnlyWhileOnAndLogsAScreenWithout) {
  listenOnScreen();
  TapOnce player;
  AutoPlay::attach(scene_, &player);
  AutoPlay::step(events());
  EXPECT_EQ(player.asked, 0) << "off by default";
  AutoPlay::setEnabled(true);
  AutoPlay::step(events());
  screen::frames(1);
  EXPECT_EQ(screenTouches_, 1) << "through the same queue as the mouse";
  // Leaves the scene without a player for the next part, and drops the address of a local that is
  // about to go.
  AutoPlay::detach(scene_);

  LogCapture log;
  AutoPlay::step(events());
  AutoPlay::step(events());
  int lines = 0;
  // Each comparison adds 0 or 1; two steps without a player must give one line, not one per step.
  for (const std::string& line : log.lines())
    lines += line.find("this screen has no player") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

}  // namespace

TEST_F(AppKitTest, SharedDialogsOpenWhatTheAppRegisteredAndSayWhenNothingIs) {
  LogCapture log;
  SharedDialogs::registerClickAward({});
  EXPECT_FALSE(SharedDialogs::openClickAward());
  EXPECT_TRUE(log.contains("the click award is not in this build"));
  int opened = 0;
  SharedDialogs::registerClickAward([&] { ++opened; });
  EXPECT_TRUE(SharedDialogs::openClickAward());
  EXPECT_EQ(opened, 1);
  // The registered lambda refers to the local counter, so it must not stay behind after the test.
  SharedDialogs::registerClickAward({});
}

/*
 * Tests the app around the games: sound, going to the background and back, node lookup, toasts,
 * launching, and what the player sees when saving fails. A recording engine takes the place of
 * real audio, so the tests read the calls that came through and the state they left. Settings live
 * in a fresh store for each test. The asset root is shared by the process and the fixture does not
 * set it, so tests that need another one save the old value and put it back.
 */
#include <gtest/gtest.h>

#include <memory>

#include "hall/AppDelegate.h"
#include "hall/HallScene.h"
#include "kit/DorvakAudio.h"
#include "kit/GameToast.h"
#include "kit/UIUtils.h"
#include "platform/Audio.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SettingsStore.h"
#include "services/AppGlobals.h"
#include "services/SharedKeys.h"
#include "support/FileSizeLimit.h"
#include "support/ScreenTouches.h"
#include "support/TempDir.h"

namespace {

class AppShellTest : public ::testing::Test {
 protected:
  // The plain pointer is taken before the move, which empties the unique_ptr. The audio service
  // then owns the recorder, so audio_ must not be used after another engine is set.
  void SetUp() override {
    gh::SettingsStore::openShared(dir_.file("s.db"));
    auto recorder = std::make_unique<gh::RecordingAudio>();
    audio_ = recorder.get();
    gh::Audio::setEngine(std::move(recorder));
  }
  // The pause flags are globals, so a paused case would otherwise leak into the next test.
  void TearDown() override {
    IsPause = IsPause_New = false;
    gh::Director::getInstance().end();
  }
  size_t callCount() const { return audio_->calls().size(); }

  TempDir dir_;
  gh::RecordingAudio* audio_ = nullptr;
};

// A game screen as the games write them: its music starts on enter and stops on exit.
class MusicScreen : public gh::Layer {
 public:
  static gh::Ptr<gh::Scene> createScene() {
    gh::Ptr<gh::Scene> scene = gh::Scene::create();
    scene->addChild(gh::make<MusicScreen>());
    return scene;
  }
  void onEnter() override {
    gh::Layer::onEnter();
    DorvakAudio::getInstance()->playBackgroundMusic("audio/game.mp3", true);
  }
  // The stop names no piece, so it ends whatever is playing at that moment. It does no harm only
  // if the old screen exits before the next one starts its music.
  void onExit() override {
    DorvakAudio::getInstance()->stopBackgroundMusic();
    gh::Layer::onExit();
  }
};

}  // namespace

// Nothing here has written the sound setting before the first play, and that play is recorded, so
// a missing setting counts as on. With sound off the count stays at 1 through seven calls; the
// stop makes it 2, so music begun earlier can still be ended.
TEST_F(AppShellTest, SoundOffSilencesEverythingButStoppingTheMusic) {
  DorvakAudio* audio = DorvakAudio::getInstance();
  audio->playBackgroundMusic("audio/song1.mp3", true);
  ASSERT_EQ(callCount(), 1u);
  gh::SettingsStore::instance().setBool(keys::kMusicOn, false);
  audio->playBackgroundMusic("audio/song2.mp3", true);
  audio->playEffect("audio/click.mp3");
  audio->pauseBackgroundMusic();
  audio->resumeBackgroundMusic();
  audio->pauseAllEffects();
  audio->resumeAllEffects();
  audio->stopAllEffects();
  EXPECT_EQ(callCount(), 1u) << "nothing reaches the engine while sound is off";
  audio->stopBackgroundMusic();
  ASSERT_EQ(callCount(), 2u);
  EXPECT_EQ(audio_->calls().back().operation, "stopBackgroundMusic");
  EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
}

// The cases show which flag matters for which skin. Skin 4 stays silent for IsPause and ignores
// IsPause_New; skin 1 stays silent for IsPause_New; skin 3 ignores IsPause. The director animates
// again in every case, as only the sound is held back.
TEST_F(AppShellTest, ForegroundResumesUnlessTheTileRoundOfTheSkinInUseIsPaused) {
  struct Case {
    int useSkin;
    bool isPause, isPauseNew, resumes;
  } cases[] = {
      {4, true, false, false}, {4, false, true, true},  {1, false, true, false},
      {3, true, false, true},  {2, false, false, true},
  };
  AppDelegate app;
  for (const Case& c : cases) {
    gh::SettingsStore::instance().setInt(keys::kUseSkin, c.useSkin);
    IsPause = c.isPause;
    IsPause_New = c.isPauseNew;
    // The same recorder serves all cases, so each one drops the earlier record and starts music
    // anew, directly on the engine, before the app is sent to the background.
    audio_->clear();
    audio_->playBackgroundMusic("audio/song1.mp3", true);
    app.applicationDidEnterBackground();
    EXPECT_FALSE(gh::Director::getInstance().isAnimating());
    EXPECT_TRUE(audio_->musicPaused());
    EXPECT_TRUE(audio_->effectsPaused());
    app.applicationWillEnterForeground();
    EXPECT_TRUE(gh::Director::getInstance().isAnimating());
    EXPECT_EQ(!audio_->musicPaused(), c.resumes) << "UseSkin " << c.useSkin;
    EXPECT_EQ(!audio_->effectsPaused(), c.resumes) << "UseSkin " << c.useSkin;
  }
}

// The order visited is root, first, deep, second. A search level by level would meet second before
// deep, so the expected result tells the two apart. Names must match in full, a null root gives
// null, and a root counts as its own top parent.
TEST_F(AppShellTest, SeekByNamePrefersTheFirstMatchInPreOrder) {
  gh::Ptr<gh::Node> root = gh::Node::create();
  gh::Ptr<gh::Node> first = gh::Node::create(), deep = gh::Node::create(), second = gh::Node::create();
  first->setName("a");
  deep->setName("target");
  deep->setTag(7);
  second->setName("target");
  second->setTag(7);
  first->addChild(deep);
  root->addChild(first);
  root->addChild(second);
  EXPECT_EQ(UIUtils::seekNodeByName(root, "target"), deep.get()) << "earlier subtree first";
  EXPECT_EQ(UIUtils::seekNodeByTag(root, 7), deep.get());
  EXPECT_EQ(UIUtils::seekNodeByName(root, "a"), first.get());
  EXPECT_EQ(UIUtils::seekNodeByName(root, "targe"), nullptr);
  EXPECT_EQ(UIUtils::seekNodeByName(nullptr, "a"), nullptr);
  EXPECT_EQ(getTopParentNode(deep), root.get());
  EXPECT_EQ(getTopParentNode(root), root.get());
}

// Full opacity is due within 31 frames, 0.52 s. The toast must still exist after 131 frames and be
// gone after 139, so its whole life ends between 2.18 and 2.32 s.
TEST_F(AppShellTest, ToastFadesInStaysAndRemovesItself) {
  gh::Ptr<gh::Scene> scene = gh::Scene::create();
  gh::Director::getInstance().runWithScene(scene);
  GameToast::getInstance()->toast(scene, "温馨提示：当前没有登录哦", 1.25f, 270, 480);
  gh::Node* panel = scene->getChildByName(GameToast::kPanelName);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->getLocalZOrder(), 9999);
  EXPECT_EQ(panel->getOpacity(), 0);
  EXPECT_FLOAT_EQ(panel->getPositionX(), 270);
  // The label is the panel's only child; the helpers that read a toast's text look for it there.
  ASSERT_EQ(panel->getChildrenCount(), 1u);
  const gh::Size label = panel->getChildren()[0]->getContentSize();
  EXPECT_FLOAT_EQ(panel->getContentSize().width, label.width + 32);
  EXPECT_FLOAT_EQ(panel->getContentSize().height, label.height + 32);
  screen::frames(31);
  EXPECT_EQ(panel->getOpacity(), 255);
  screen::frames(100);  // 2.18 s in all
  EXPECT_NE(scene->getChildByName(GameToast::kPanelName), nullptr);
  screen::frames(8);  // 2.3 s
  // Looked up by name again, since the panel's pointer may no longer be valid once it has removed
  // itself.
  EXPECT_EQ(scene->getChildByName(GameToast::kPanelName), nullptr);
}

TEST_F(AppShellTest, ToastGoesWithItsParent) {
  gh::Ptr<gh::Scene> scene = gh::Scene::create();
  gh::Director::getInstance().runWithScene(scene);
  gh::Ptr<gh::Node> dialog = gh::Node::create();
  scene->addChild(dialog);
  GameToast::getInstance()->toast(dialog, "x", 1.25f, 270, 480);
  screen::frames(5);
  // The local Ptr keeps the dialog alive off the scene, and the 200 frames, 3.3 s, run past the
  // time at which the toast would have removed itself.
  dialog->removeFromParent();
  screen::frames(200);  // the toast's actions must not outlive it
  EXPECT_EQ(scene->getChildrenCount(), 0u);
}

// The missing layout has to surface at two levels: the scene is not created and the log names the
// file, then the launch returns false with its own message. The checks are EXPECTs, so a failed
// one still reaches the line that restores the asset root.
TEST_F(AppShellTest, AHallWithoutItsLayoutIsNotBuiltAndTheLaunchFails) {
  gh::FileUtils& files = gh::FileUtils::instance();
  const std::string assets = files.assetRoot();
  files.setAssetRoot(dir_.path());  // no layouts here
  gh::LogRecorder::start();
  gh::LogRecorder::clear();
  EXPECT_EQ(HallScene::create(), nullptr);
  EXPECT_TRUE(gh::LogRecorder::contains("picture/HallScene.json"));
  AppDelegate app;
  EXPECT_FALSE(app.applicationDidFinishLaunching());
  EXPECT_TRUE(gh::LogRecorder::contains("the hall screen could not be built"));
  gh::LogRecorder::stop();
  files.setAssetRoot(assets);
}

// A flush that fails during play tells the player, once per streak of failures.
TEST_F(AppShellTest, AFlushThatFailsDuringPlayShowsTheCannotSaveToastOncePerStreak) {
  gh::FileUtils& files = gh::FileUtils::instance();
  const std::string assets = files.assetRoot();
  files.setAssetRoot(GAMEHALL_ASSET_DIR);
  AppDelegate app;
  ASSERT_TRUE(app.applicationDidFinishLaunching());
  // Counts matching toasts among the running scene's direct children. The child count is tested
  // before the first child is read, so an empty panel is skipped.
  const auto cannotSaveToasts = [] {
    int shown = 0;
    for (const auto& child : gh::Director::getInstance().getRunningScene()->getChildren()) {
      const auto* label = child->getName() == GameToast::kPanelName && child->getChildrenCount() == 1
                              ? dynamic_cast<const gh::Label*>(child->getChildren()[0].get())
                              : nullptr;
      shown += label && label->getString() == "温馨提示：游戏进度无法保存";
    }
    return shown;
  };
  screen::frames(2);
  EXPECT_EQ(cannotSaveToasts(), 0);
  gh::SettingsStore& store = gh::SettingsStore::instance();
  gh::LogRecorder::setQuiet(true);
  // Two streaks, because the second toast appears only if the successful flush between them has
  // ended the first streak.
  for (int streak = 0; streak < 2; ++streak) {
    {
      // The limit is 256 KiB and the value 512 KiB, so the write cannot fit. It covers every file
      // the process writes until the block ends.
      FileSizeLimit full(256 * 1024);
      for (int flush = 0; flush < 3; ++flush) {
        // The letters run a, b, c in the first streak and d, e, f in the second, so each flush has
        // a changed value to write.
        store.setString("big", std::string(512 * 1024, static_cast<char>('a' + streak * 3 + flush)));
        screen::frames(1);
        EXPECT_FALSE(store.flush());
        EXPECT_EQ(cannotSaveToasts(), 1) << "streak " << streak << ", flush " << flush;
      }
      screen::frames(200);  // the toast has gone; the disk is still full
      store.setInt("notes", streak);
      store.flush();
      // With the old toast gone, a count of 0 shows that a further failure in the same streak adds
      // none. The earlier counts of 1 alone could not rule out a toast replaced by a new one.
      EXPECT_EQ(cannotSaveToasts(), 0);
    }
    // The limit went with the block above, so this flush succeeds and ends the streak.
    EXPECT_TRUE(store.flush());
  }
  gh::LogRecorder::setQuiet(false);
  files.setAssetRoot(assets);
}

// Music belongs to enter and exit, so the order of the two screens' hooks decides what is heard.
// If the game's exit ran after the hall's enter, its stop would silence the music the hall had
// just started. The hall's piece is read from the recorder and compared on return.
TEST_F(AppShellTest, TheNewScreensMusicPlaysAfterHallToScreenToHall) {
  gh::FileUtils& files = gh::FileUtils::instance();
  const std::string assets = files.assetRoot();
  files.setAssetRoot(GAMEHALL_ASSET_DIR);
  gh::Director& director = gh::Director::getInstance();
  director.runWithScene(HallScene::createScene());
  screen::frames(1);
  const std::string hallMusic = audio_->currentMusic();
  ASSERT_TRUE(audio_->isBackgroundMusicPlaying());
  director.replaceScene(MusicScreen::createScene());
  screen::frames(1);
  EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
  EXPECT_EQ(audio_->currentMusic(), "audio/game.mp3");
  director.replaceScene(HallScene::createScene());
  screen::frames(1);
  EXPECT_TRUE(audio_->isBackgroundMusicPlaying()) << "the game's exit stopped the hall's music";
  EXPECT_EQ(audio_->currentMusic(), hallMusic);
  files.setAssetRoot(assets);
}

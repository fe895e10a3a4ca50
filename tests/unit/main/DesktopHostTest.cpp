/*
 * Runs scenario text through the real host and checks what reaches a listening screen, and on
 * which frame. The runner turns the text into input and frames on the host, the dispatcher hands
 * the input to the screen's listeners, and these add to one list that the tests compare. One host
 * serves a whole test, so frame numbers carry on from one run to the next. The director, clock and
 * settings store are shared by the whole process, so the fixture sets them up before a test and
 * ends the director and frees the clock after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "hall/AppDelegate.h"
#include "kit/AutoPlay.h"
#include "main/DesktopHost.h"
#include "main/ScenarioRunner.h"
#include "main/SessionRecorder.h"
#include "platform/Clock.h"
#include "platform/Director.h"
#include "platform/EventListenerKeyboard.h"
#include "platform/EventListenerTouchOneByOne.h"
#include "platform/FileUtils.h"
#include "platform/Layer.h"
#include "platform/Scene.h"
#include "platform/SettingsStore.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

// Presses X and touches down on its first turn, lets both go on its second, then waits.
class TwoTurnPlayer : public AutoPlayer {
 public:
  void chooseInputs(std::vector<AutoPlayInput>& inputs) override {
    // Counted even on turns that add nothing, so the total tells how often the host asked.
    ++turns;
    if (turns == 1) {
      inputs.push_back(AutoPlayInput::touch(gh::TouchPhase::Began, {120, 340}));
      inputs.push_back(AutoPlayInput::keyPressed(gh::KeyCode::X));
    } else if (turns == 2) {
      inputs.push_back(AutoPlayInput::touch(gh::TouchPhase::Ended, {120, 340}));
      inputs.push_back(AutoPlayInput::keyReleased(gh::KeyCode::X));
    }
  }
  int turns = 0;
};

// The real host over a test screen (a scene named TestScene with its layer TestScreen) that
// writes down every touch and key it receives, with the frame it came in.
class DesktopHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gh::SettingsStore::openShared(dir_.file("s.db"));
    gh::Clock::instance().setMillis(kStart);
    gh::Ptr<gh::Scene> scene = gh::Scene::create();
    scene->setName("TestScene");
    gh::Ptr<gh::Layer> screen = gh::Layer::create();
    screen->setName("TestScreen");
    // A plain pointer, good only while the scene holds the layer; listen() needs it set first.
    screen_ = screen.get();
    scene->addChild(screen);
    listen();
    director().runWithScene(scene);
  }

  void TearDown() override {
    // Detaching uses screen_, so it comes before the director ends and can let go of the scene.
    // The autoplay switch is global and would otherwise stay on for the next test.
    AutoPlay::detach(screen_);
    AutoPlay::setEnabled(false);
    director().end();
    gh::Clock::instance().useSystemTime();
  }

  void listen() {
    auto touches = gh::EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [this](gh::Touch* touch, gh::Event*) {
      record("touch began " + std::to_string(int(touch->getLocation().x)) + "," +
             std::to_string(int(touch->getLocation().y)));
      // Claims the touch, so that its end is reported to this listener too.
      return true;
    };
    touches->onTouchEnded = [this](gh::Touch*, gh::Event*) { record("touch ended"); };
    director().getEventDispatcher().addEventListenerWithSceneGraphPriority(touches, screen_);
    auto keys = gh::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](gh::KeyCode key, gh::Event*) { record("pressed " + keyName(key)); };
    keys->onKeyReleased = [this](gh::KeyCode key, gh::Event*) { record("released " + keyName(key)); };
    director().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, screen_);
  }

  static std::string keyName(gh::KeyCode key) {
    // Relies on the codes A to Z being consecutive: X is 23 after A, and 'a' + 23 is 'x'.
    if (key >= gh::KeyCode::A && key <= gh::KeyCode::Z)
      return std::string(1,
                         static_cast<char>('a' + (static_cast<int>(key) - static_cast<int>(gh::KeyCode::A))));
    return key == gh::KeyCode::Down ? "down" : "other";
  }

  void record(const std::string& what) {
    // The count already includes the frame in progress: after two finished frames, the next input
    // is noted as frame 3.
    received_.push_back("frame " + std::to_string(counting_->framesRun()) + ": " + what);
  }

  bool run(const std::string& text) {
    const bool ok = runner_.runText(text, "test.scn");
    EXPECT_TRUE(ok) << runner_.error();
    return ok;
  }

  static gh::Director& director() { return gh::Director::getInstance(); }

  static constexpr int64_t kStart = 1'800'000'000'000;
  TempDir dir_;
  LogCapture log_;
  // The order of these three matters: the host takes app_ and the runner takes host_, and members
  // are built in order of declaration.
  AppDelegate app_;
  DesktopHost host_{app_};
  ScenarioRunner runner_{host_};
  const DesktopHost* counting_ = &host_;  // whose frames number what the screen receives
  gh::Node* screen_ = nullptr;
  std::vector<std::string> received_;
};

}  // namespace

TEST_F(DesktopHostTest, ThePlayersInputsArriveThroughTheInputQueue) {
  TwoTurnPlayer player;
  AutoPlay::attach(screen_, &player);
  // Frames 1 and 2 pass without the player. Its turns fall on frames 3, 4 and 5, the last adding
  // nothing, and the two frames after "autoplay off" do not ask it.
  run("frames 2\nautoplay on\nframes 3\nautoplay off\nframes 2\n");
  EXPECT_EQ(received_, (std::vector<std::string>{"frame 3: touch began 120,340", "frame 3: pressed x",
                                                 "frame 4: touch ended", "frame 4: released x"}));
  EXPECT_EQ(player.turns, 3) << "asked once a frame, only while autoplay is on";
}

TEST_F(DesktopHostTest, AScreenWithoutAPlayerSaysSoOnce) {
  run("autoplay on\nframes 5\n");
  const auto& lines = log_.lines();
  // Five frames ran without a player, so a notice given on each frame would count 5.
  EXPECT_EQ(
      std::count_if(lines.begin(), lines.end(),
                    [](const std::string& line) { return line.find("has no player") != std::string::npos; }),
      1);
  EXPECT_TRUE(received_.empty());
}

TEST_F(DesktopHostTest, KeysTapAndHoldThroughTheRealQueue) {
  // A tap takes two frames, 1 for the press and 2 for the release. The held key goes down on frame
  // 3, frames 4 and 5 pass, and it comes up on frame 6.
  run("key d\nkey down down\nframes 2\nkey up down\n");
  EXPECT_EQ(received_, (std::vector<std::string>{"frame 1: pressed d", "frame 2: released d",
                                                 "frame 3: pressed down", "frame 6: released down"}));
}

TEST_F(DesktopHostTest, SceneIsKnownByItsOwnNameAndByItsScreen) {
  run("expect scene TestScene\nexpect scene TestScreen\n");
  // Goes to the runner directly, because run() would count the expected refusal as a test failure.
  EXPECT_FALSE(runner_.runText("expect scene HallScene\n", "test.scn"));
}

// Before, each frame moved the clock 17 ms while the scheduler got 1/60 s: a minute of frames was
// 61.2 s on the clock.
TEST_F(DesktopHostTest, FramesAreOneExactTimeForClockAndScheduler) {
  bool fired = false;
  double updated = 0;
  screen_->scheduleOnce([&fired](float) { fired = true; }, 60, "minute");
  director().getScheduler().scheduleUpdate([&updated](float dt) { updated += dt; }, this);
  run("frames 7\n");
  EXPECT_EQ(gh::Clock::instance().nowMillis() - kStart, 116);  // 7000 / 60, rounded down
  // 59.8 s is 3588 frames; with the 7 before and the 4 after that makes 3599, one short of the
  // minute.
  run("wait 59.8\nframes 4\n");
  EXPECT_FALSE(fired) << "after 3599 frames";
  run("frames 1\n");
  EXPECT_TRUE(fired);
  EXPECT_EQ(host_.framesRun(), 3600u);
  EXPECT_EQ(gh::Clock::instance().nowMillis() - kStart, 60'000);
  EXPECT_NEAR(updated, 60.0, 1e-3);
  // The callback holds a reference to the local variable updated, so it must be gone before the
  // test returns.
  director().getScheduler().unscheduleUpdate(this);
}

// The player's inputs, taps, keys and a setting are written on their frames; the file, run as a
// scenario on a fresh host, delivers the same inputs on the same frames.
TEST_F(DesktopHostTest, ARecordedSessionReplaysTheSameInputsOnTheSameFrames) {
  TwoTurnPlayer player;
  AutoPlay::attach(screen_, &player);
  const std::string path = dir_.file("session.scn");
  auto recorder = SessionRecorder::create(path);
  ASSERT_TRUE(recorder);
  recorder->start(5, gh::Clock::instance().localDate());
  host_.setRecorder(recorder.get());
  run("frames 2\nautoplay on\nframes 3\nautoplay off\nkey d\nsetting int coins 7\ntap 30.25 40\nframes 4\n");
  // The host holds only a plain pointer to the recorder, so it is taken back before the recorder
  // is finished.
  host_.setRecorder(nullptr);
  ASSERT_TRUE(recorder->finish());
  const std::string text = gh::readWholeFile(path).value_or("");
  // The player's choices are written as plain input and the autoplay lines are left out. A "queue"
  // line runs no frame of its own, so the touch and the X key still share frame 3.
  const std::string inputs =
      "frames 2\nqueue touch down 120 340\nkey down x\nqueue touch up 120 340\nkey up x\nframes 1\n"
      "key down d\nkey up d\nsetting int coins 7\ntouch down 30.25 40\ntouch up 30.25 40\nframes 4\n";
  EXPECT_NE(text.find("\nseed 5\ndate "), std::string::npos) << text;
  // Guards the subtraction below, which would wrap round for a text shorter than the expected
  // ending. Only the ending is compared, as the lines before it hold the date.
  ASSERT_GE(text.size(), inputs.size());
  EXPECT_EQ(text.substr(text.size() - inputs.size()), inputs);

  const std::vector<std::string> original = received_;
  received_.clear();
  // Cleared so that the 7 checked below can only come from the replay.
  gh::SettingsStore::instance().setInt("coins", 0);
  DesktopHost replay(app_);
  // The same listeners serve both runs, so they must now number input by the new host's frames.
  counting_ = &replay;
  ScenarioRunner replayer(replay);
  ASSERT_TRUE(replayer.runFile(path)) << replayer.error();
  EXPECT_EQ(received_, original);
  EXPECT_EQ(replay.framesRun(), host_.framesRun());
  EXPECT_EQ(gh::SettingsStore::instance().getInt("coins"), 7);
  EXPECT_EQ(player.turns, 3) << "the replay plays the recorded inputs, not the player";
}

TEST_F(DesktopHostTest, ARecordingThatCannotBeWrittenIsRefused) {
  // Two ways to fail: the parent folder does not exist, or the path is itself a folder.
  EXPECT_FALSE(SessionRecorder::create(dir_.file("no/such/folder/session.scn")));
  EXPECT_FALSE(SessionRecorder::create(dir_.path()));
}

TEST_F(DesktopHostTest, FrameTimesNameTheScreenThatEachFrameShowed) {
  const std::string path = dir_.file("frames.times");
  std::unique_ptr<FrameTimeLog> log = FrameTimeLog::create(path);
  ASSERT_TRUE(log);
  host_.setFrameTimes(log.get());
  run("frames 2\n");
  gh::Ptr<gh::Scene> next = gh::Scene::create();  // unnamed, as the program's screens are
  // An unnamed layer comes first, so the log has to pass over it to the child that has a name.
  next->addChild(gh::Layer::create());
  gh::Ptr<gh::Layer> screen = gh::Layer::create();
  screen->setName("NextScreen");
  next->addChild(screen);
  director().replaceScene(next);
  run("frames 1\n");
  host_.setFrameTimes(nullptr);
  ASSERT_TRUE(log->finish());

  std::ifstream in(path);
  std::vector<std::string> screens;
  unsigned long number = 0;
  std::string screenName;
  double milliseconds = -1;
  // Reads three fields a line and stops at the end or at the first line that does not fit; a log
  // cut short then fails the list comparison below.
  for (unsigned long expected = 1; in >> number >> screenName >> milliseconds; ++expected) {
    EXPECT_EQ(number, expected);
    EXPECT_GE(milliseconds, 0);
    screens.push_back(screenName);
  }
  // The first scene has a name of its own, which is used before that of its layer TestScreen.
  EXPECT_EQ(screens, (std::vector<std::string>{"TestScene", "TestScene", "NextScreen"}));
  EXPECT_FALSE(FrameTimeLog::create(dir_.file("no/such/folder/frames.times")));
}

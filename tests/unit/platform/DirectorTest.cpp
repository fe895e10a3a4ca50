/*
 * Checks how the director orders its work within and between frames: scene switches, fades, the
 * persistent node, pausing, time scale, drawing and shutdown. Tests set up a scene, step the loop
 * with frames() or mainLoop(), then read the running scene, tick counters or the renderer's
 * counts. A scene switch is only requested by replaceScene and carried out by a later frame, so
 * the number of frames stepped is part of what each test claims.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlatformFixture.h"
#include "platform/IntervalActions.h"
#include "platform/LayerColor.h"

namespace {

using gh::Ptr;

class Directing : public PlatformTest {};

// A scene that notes when it enters and exits.
struct LoggedScene : gh::Scene {
  // The log is kept by reference and must outlive the scene, as onExit writes to it too.
  LoggedScene(std::vector<std::string>& log, std::string id) : log_(log), id_(std::move(id)) {}
  void onEnter() override {
    gh::Scene::onEnter();
    log_.push_back("enter " + id_);
  }
  void onExit() override {
    log_.push_back("exit " + id_);
    gh::Scene::onExit();
  }
  std::vector<std::string>& log_;
  std::string id_;
};

TEST_F(Directing, TheOutgoingSceneExitsBeforeTheIncomingOneEnters) {
  // Zero means a plain switch, 0.5 a fade. 31 frames are about 0.517 s, enough for the fade to
  // finish.
  for (float fadeSeconds : {0.0f, 0.5f}) {
    std::vector<std::string> log;
    director().runWithScene(gh::make<LoggedScene>(log, "old"));
    director().replaceScene(gh::make<LoggedScene>(log, "new"), fadeSeconds);
    frames(31);
    EXPECT_EQ(log, (std::vector<std::string>{"enter old", "exit old", "enter new"})) << fadeSeconds;
    // Ends the director while log is still in scope, because the scene left running refers to it.
    director().end();
  }
}

TEST_F(Directing, ReplaceSceneSwitchesAtTheStartOfTheNextFrame) {
  gh::Scene* first = runScene();
  Ptr<gh::Scene> second = gh::Scene::create();
  // The request comes from a timer, in the middle of a frame. That frame must finish with the old
  // scene, and the switch waits for the next one.
  first->schedule([&](float) { director().replaceScene(second); }, "switch");
  director().mainLoop(kFrame);
  EXPECT_EQ(director().getRunningScene(), first);
  director().mainLoop(kFrame);
  EXPECT_EQ(director().getRunningScene(), second.get());
  EXPECT_TRUE(second->isRunning());
}

TEST_F(Directing, FadeSwitchesAtTheMidpointAndIgnoresInput) {
  runScene();
  Ptr<gh::Scene> second = gh::Scene::create();
  director().replaceScene(second, 1.0f);
  // 29 frames are 0.483 s, just short of the midpoint of the one-second fade; frame 30 reaches 0.5
  // s and switches. 31 more bring the total past the full second.
  frames(29);
  EXPECT_NE(director().getRunningScene(), second.get());
  frames(1);
  EXPECT_EQ(director().getRunningScene(), second.get());
  frames(31);
  EXPECT_FALSE(director().isSwitchingScene());
}

TEST_F(Directing, PersistentNodeOutlivesScenesAndDrawsOnTop) {
  runScene();
  director().getRunningScene()->addChild(gh::LayerColor::create({1, 1, 1, 255}));
  Ptr<gh::Node> persistent = gh::LayerColor::create({2, 2, 2, 255});
  int ticks = 0;
  director().setNotificationNode(persistent);
  persistent->schedule([&](float) { ++ticks; }, "tick");
  EXPECT_TRUE(persistent->isRunning());
  frames(1);
  // One fill for the scene's layer and one for the persistent node.
  EXPECT_EQ(renderer_->counts().fills, 2);
  director().replaceScene(gh::Scene::create());
  frames(3);
  // One tick before the switch and three after it: the persistent node's timer misses no frame
  // when the scene changes.
  EXPECT_EQ(ticks, 4);
  EXPECT_TRUE(persistent->isRunning());
  EXPECT_EQ(renderer_->counts().fills, 2 + 3);  // the new scene is empty: only the persistent node
}

TEST_F(Directing, StoppedAnimationRunsNothing) {
  gh::Scene* scene = runScene();
  int ticks = 0;
  scene->schedule([&](float) { ++ticks; }, "tick");
  director().stopAnimation();
  frames(3);
  EXPECT_EQ(ticks, 0);
  director().startAnimation();
  // A single tick shows that the three stopped frames are not made up for later.
  frames(1);
  EXPECT_EQ(ticks, 1);
}

TEST_F(Directing, EndInsideAFrameReleasesEverythingAfterIt) {
  gh::Scene* scene = runScene();
  Ptr<gh::Node> watched = gh::Node::create();
  scene->addChild(watched);
  // The timer ends the director while the scheduler is still running it. The scene, its children
  // and the timers must be gone once mainLoop returns.
  scene->schedule([](float) { gh::Director::getInstance().end(); }, "quit");
  director().mainLoop(kFrame);
  EXPECT_TRUE(director().isEnded());
  EXPECT_EQ(director().getRunningScene(), nullptr);
  EXPECT_FALSE(watched->isRunning());
  EXPECT_EQ(watched->getReferenceCount(), 1);  // only this test still holds it
  EXPECT_EQ(director().getScheduler().timerCount(), 0u);
}

TEST_F(Directing, TimeScaleSlowsTheWholeFrame) {
  gh::Scene* scene = runScene();
  int ticks = 0;
  scene->schedule([&](float) { ++ticks; }, 0.5f, "half");
  director().getScheduler().setTimeScale(0.5f);
  // At half speed 59 frames count as 0.492 s, and the 60th brings the scaled time to the timer's
  // 0.5 s.
  frames(59);
  EXPECT_EQ(ticks, 0);
  frames(1);
  EXPECT_EQ(ticks, 1);
}

}  // namespace

namespace {

TEST_F(Directing, PausingAllTargetsStopsTimersAndActionsUntilResumed) {
  gh::Scene* scene = runScene();
  int ticks = 0;
  scene->schedule([&](float) { ++ticks; }, "tick");
  Ptr<gh::Node> mover = gh::Node::create();
  scene->addChild(mover);
  mover->runAction(gh::MoveBy::create(1, {60, 0}));
  // The returned set names what was paused and is needed to resume the same targets. It covers
  // actions as well as timers, so mover stands still too.
  const auto paused = director().getScheduler().pauseAllTargets();
  frames(10);
  EXPECT_EQ(ticks, 0);
  EXPECT_FLOAT_EQ(mover->getPositionX(), 0);
  director().getScheduler().resumeTargets(paused);
  frames(10);
  EXPECT_EQ(ticks, 10);
  // Only the ten frames after resuming count: 10/60 s at 60 units a second is 10.
  EXPECT_NEAR(mover->getPositionX(), 10, 1e-3);
}

TEST_F(Directing, WithDrawingOffFramesOnlyUpdateAndDrawFrameDrawsOnDemand) {
  gh::Scene* scene = runScene();
  Ptr<gh::LayerColor> shade = gh::LayerColor::create({1, 1, 1, 255});
  scene->addChild(shade);
  shade->runAction(gh::MoveBy::create(1, {60, 0}));
  director().setDrawingEnabled(false);
  frames(30);
  EXPECT_NEAR(shade->getPositionX(), 30, 1e-3) << "updates go on";
  EXPECT_EQ(renderer_->counts().frames, 0);
  EXPECT_EQ(renderer_->counts().fills, 0);
  // Draws one frame without advancing time, so both counts go from 0 to 1. The two normal frames
  // below then bring the frame count to 3.
  director().drawFrame();
  EXPECT_EQ(renderer_->counts().frames, 1);
  EXPECT_EQ(renderer_->counts().fills, 1);
  director().setDrawingEnabled(true);
  frames(2);
  EXPECT_EQ(renderer_->counts().frames, 3);
}

}  // namespace

/*
 * Checks the timing rules of timers at two levels. The first tests drive a bare scheduler by hand
 * in steps of 0.1 s and use the addresses of local ints as targets. The NodeTimers tests go
 * through nodes, a running scene and the director's frames, where membership of the scene, pausing
 * and the time scales along the tree also decide how far a timer advances. The callbacks write to
 * locals by reference, so those locals must outlive the updates that run them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "PlatformFixture.h"
#include "platform/IntervalActions.h"
#include "platform/Node.h"
#include "platform/Scheduler.h"

namespace {

constexpr float kDt = 0.1f;

// Frame numbers (1-based) on which the callback ran, over `frames` frames of 0.1 s.
std::vector<int> callFrames(float interval, unsigned repeat, float delay, int frames) {
  gh::Scheduler scheduler;
  std::vector<int> calls;
  int frame = 0;
  int target = 0;
  // The callback holds frame by reference and the loop below counts in that same variable, so a
  // call records the frame running at that moment. A loop with a counter of its own would leave
  // every recorded value at 0.
  scheduler.schedule([&](float) { calls.push_back(frame); }, &target, interval, repeat, delay, "t");
  for (frame = 1; frame <= frames; ++frame) scheduler.update(kDt);
  return calls;
}

struct TimingCase {
  const char* what;
  // An interval of 0 means a call on each frame once the timer has started.
  float interval;
  // Counts the calls after the first: 2 gives three calls, 0 gives one.
  unsigned repeat;
  // A delay above 0 takes the place of the first interval. Interval 0.2 with delay 0.5 calls at
  // 0.5 s and 0.7 s, frames 5 and 7; the next call, at 0.9 s, lies past the 8 frames.
  float delay;
  std::vector<int> expected;
};

TEST(Scheduler, TimingRules) {
  const unsigned forever = gh::Scheduler::kRepeatForever;
  const TimingCase cases[] = {
      {"every frame", 0, forever, 0, {1, 2, 3, 4, 5, 6, 7, 8}},
      {"first call after the interval", 0.3f, forever, 0, {3, 6}},
      {"first call after the delay, then every interval", 0.2f, forever, 0.5f, {5, 7}},
      {"repeat counts the extra calls", 0.1f, 2, 0, {1, 2, 3}},
      {"once after a delay", 0, 0, 0.4f, {4}},
      {"repeat with a delay", 0, 1, 0.2f, {2, 3}},
  };
  for (const auto& c : cases) EXPECT_EQ(callFrames(c.interval, c.repeat, c.delay, 8), c.expected) << c.what;
}

TEST(Scheduler, CallbackGetsTimeSinceItsLastCall) {
  gh::Scheduler scheduler;
  std::vector<float> passed;
  int target = 0;
  // With 0.25 s and steps of 0.1 s the first call comes at 0.3 s, 0.05 late. The next is due at
  // 0.5 s, not 0.55 s, so it runs on frame 5 and receives 0.2. The third would be due at 0.75 s,
  // after the six frames.
  scheduler.schedule([&](float dt) { passed.push_back(dt); }, &target, 0.25f, "t");
  for (int i = 0; i < 6; ++i) scheduler.update(kDt);
  ASSERT_EQ(passed.size(), 2u);
  EXPECT_NEAR(passed[0], 0.3f, 1e-5);
  EXPECT_NEAR(passed[1], 0.2f, 1e-5);  // the remainder 0.05 was kept
}

TEST(Scheduler, TimeScaleMultipliesEveryDt) {
  gh::Scheduler scheduler;
  scheduler.setTimeScale(0.5f);
  int calls = 0, target = 0;
  float seen = 0;
  scheduler.schedule([&](float) { ++calls; }, &target, 0.2f, "t");
  // The address of calls serves only as a second, distinct target here.
  scheduler.scheduleUpdate([&](float dt) { seen = dt; }, &calls);
  // Each frame counts as 0.05 s at scale 0.5, so three frames give 0.15 s and the 0.2 s timer
  // needs a fourth.
  for (int i = 0; i < 3; ++i) scheduler.update(kDt);
  EXPECT_EQ(calls, 0);
  scheduler.update(kDt);
  EXPECT_EQ(calls, 1);
  EXPECT_NEAR(seen, 0.05f, 1e-6);
}

TEST(Scheduler, PausedTargetKeepsItsTime) {
  gh::Scheduler scheduler;
  int a = 0, b = 0;
  scheduler.schedule([&](float) { ++a; }, &a, 0.2f, "t");
  scheduler.schedule([&](float) { ++b; }, &b, 0.2f, "t");
  scheduler.update(kDt);
  scheduler.pauseTarget(&a);
  for (int i = 0; i < 5; ++i) scheduler.update(kDt);
  EXPECT_EQ(a, 0);
  // b was never paused: 6 frames make 0.6 s, which is three intervals of 0.2 s.
  EXPECT_EQ(b, 3);
  scheduler.resumeTarget(&a);
  scheduler.update(kDt);  // 0.1 before the pause + 0.1 now
  EXPECT_EQ(a, 1);
}

TEST(Scheduler, PauseAllTargetsReturnsWhatItPaused) {
  gh::Scheduler scheduler;
  int a = 0, b = 0;
  scheduler.schedule([&](float) { ++a; }, &a, 0, "t");
  scheduler.schedule([&](float) { ++b; }, &b, 0, "t");
  scheduler.pauseTarget(&b);
  const auto paused = scheduler.pauseAllTargets();
  // b was already paused, so it is left out of the returned set. That is what lets resumeTargets
  // undo this pause without waking a target that something else had paused.
  EXPECT_EQ(paused, (std::set<const void*>{&a}));
  scheduler.update(kDt);
  scheduler.resumeTargets(paused);
  scheduler.update(kDt);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);  // paused before, stays paused
}

TEST(Scheduler, CallbacksMayUnscheduleAndScheduleDuringAFrame) {
  gh::Scheduler scheduler;
  int target = 0, selfCalls = 0, laterCalls = 0, victimCalls = 0;
  scheduler.schedule(
      [&](float) {
        ++selfCalls;
        // The callback removes its own timer and then goes on using its captures, so the scheduler
        // has to keep the function alive until it returns.
        scheduler.unschedule("self", &target);
        scheduler.unschedule("victim", &target);
        scheduler.schedule([&](float) { ++laterCalls; }, &target, 0, "later");
      },
      &target, 0, "self");
  // Scheduled after "self", so its turn in the frame comes later and the removal can still prevent
  // its first call.
  scheduler.schedule([&](float) { ++victimCalls; }, &target, 0, "victim");
  scheduler.update(kDt);
  EXPECT_EQ(selfCalls, 1);
  EXPECT_EQ(victimCalls, 0);  // removed before its turn
  EXPECT_EQ(laterCalls, 0);   // made during the frame: starts with the next
  scheduler.update(kDt);
  EXPECT_EQ(selfCalls, 1);
  EXPECT_EQ(laterCalls, 1);
  EXPECT_EQ(scheduler.timerCount(), 1u);
}

TEST(Scheduler, ReschedulingAKeyRetimesIt) {
  gh::Scheduler scheduler;
  int target = 0, calls = 0;
  scheduler.schedule([&](float) { ++calls; }, &target, 0.5f, "k");
  // Same target and key, so the second call changes the existing timer instead of adding one. At
  // 0.5 s the single update below would not be enough for a call; at 0.1 s it is.
  scheduler.schedule([&](float) { ++calls; }, &target, 0.1f, "k");
  scheduler.update(kDt);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(scheduler.timerCount(), 1u);
}

class NodeTimers : public PlatformTest {};

TEST_F(NodeTimers, WaitUntilTheNodeRunsAndStopWithCleanup) {
  gh::Scene* scene = runScene();
  gh::Ptr<gh::Node> node = gh::Node::create();
  int calls = 0;
  node->schedule([&](float) { ++calls; }, "tick");
  frames(2);
  EXPECT_EQ(calls, 0);  // not in a running scene yet
  scene->addChild(node);
  frames(2);
  EXPECT_EQ(calls, 2);
  node->removeFromParent();
  frames(2);
  EXPECT_EQ(calls, 2);
  // The removal also dropped the timer, so adding the node again would not bring the ticks back.
  EXPECT_FALSE(node->isScheduled("tick"));
}

TEST_F(NodeTimers, ANodeMayRemoveItselfFromItsOwnTimer) {
  gh::Scene* scene = runScene();
  int calls = 0;
  {
    gh::Ptr<gh::Node> node = gh::Node::create();
    node->schedule(
        [&calls, raw = node.get()](float) {
          ++calls;
          raw->removeFromParent();
          raw->setName("still alive while the callback runs");
        },
        "tick");
    scene->addChild(node);
  }
  // The block above has released its Ptr, so the scene held the last lasting reference when the
  // callback removed the node.
  frames(3);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(NodeTimers, ScheduleUpdateCallsUpdateEveryFrame) {
  struct Counter : gh::Node {
    int updates = 0;
    void update(float) override { ++updates; }
  };
  gh::Scene* scene = runScene();
  gh::Ptr<Counter> counter = gh::make<Counter>();
  scene->addChild(counter);
  counter->scheduleUpdate();
  frames(3);
  counter->unscheduleUpdate();
  frames(1);
  EXPECT_EQ(counter->updates, 3);
}

// A node that counts its timer's calls and moves 60 units a second.
struct Ticker {
  gh::Ptr<gh::Node> node = gh::Node::create();
  int ticks = 0;
  Ticker() {
    node->schedule([this](float) { ++ticks; }, "tick");
    node->runAction(gh::MoveBy::create(10, {600, 0}));
  }
};

TEST_F(NodeTimers, PausingASubtreeStopsItsDescendantsAndNodesAddedLater) {
  gh::Scene* scene = runScene();
  Ticker screen, child, sibling, heartbeat;
  scene->addChild(screen.node);
  scene->addChild(sibling.node);
  screen.node->addChild(child.node);
  director().setNotificationNode(heartbeat.node);
  screen.node->pauseSubtree();
  // Created after the pause and added two levels below the paused node, so it can only be held
  // back by the state of its ancestors.
  Ticker late;
  child.node->addChild(late.node);
  frames(10);
  for (Ticker* held : {&screen, &child, &late}) {
    EXPECT_EQ(held->ticks, 0);
    EXPECT_FLOAT_EQ(held->node->getPositionX(), 0);
  }
  EXPECT_EQ(sibling.ticks, 10);
  EXPECT_EQ(heartbeat.ticks, 10) << "the persistent node keeps running";

  // Leaving and entering again does not wake a paused node.
  gh::Ptr<gh::Node> keep = child.node;
  // Passing false skips the cleanup, so the timer and the action are still there for the resume
  // below.
  screen.node->removeChild(child.node, false);
  screen.node->addChild(child.node);
  frames(1);
  EXPECT_EQ(child.ticks, 0);

  screen.node->resumeSubtree();
  frames(10);
  for (Ticker* resumed : {&screen, &child, &late}) {
    EXPECT_EQ(resumed->ticks, 10);
    // 10 frames of 1/60 s at 60 units a second move 10 units, so the paused frames are not made up
    // for.
    EXPECT_NEAR(resumed->node->getPositionX(), 10, 1e-3);
  }
}

TEST_F(NodeTimers, TimeScalesMultiplyDownTheTree) {
  struct Case {
    // The factors multiply: 0.5 for the parent and 4 for the child make the child run at 2, so 60
    // frames (1 s) count as 2 s and its 0.5 s timer ticks 4 times. A parent at 0 stops the child
    // whatever its own scale.
    float parentScale, childScale, globalScale;
    int parentTicks, childTicks, siblingTicks;  // of a 0.5 s timer over 60 frames
  } cases[] = {
      {1, 1, 1, 2, 2, 2}, {0.5f, 1, 1, 1, 1, 2}, {0.5f, 4, 1, 1, 4, 2},
      {0, 2, 1, 0, 0, 2}, {2, 1, 0.5f, 2, 2, 1},
  };
  for (const Case& c : cases) {
    gh::Scene* scene = runScene();
    int parentTicks = 0, childTicks = 0, siblingTicks = 0;
    gh::Ptr<gh::Node> parent = gh::Node::create(), child = gh::Node::create(), sibling = gh::Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    scene->addChild(sibling);
    parent->setTimeScale(c.parentScale);
    child->setTimeScale(c.childScale);
    director().getScheduler().setTimeScale(c.globalScale);
    parent->schedule([&](float) { ++parentTicks; }, 0.5f, "t");
    child->schedule([&](float) { ++childTicks; }, 0.5f, "t");
    sibling->schedule([&](float) { ++siblingTicks; }, 0.5f, "t");
    child->runAction(gh::MoveBy::create(10, {600, 0}));
    frames(60);
    const float childSeconds = c.parentScale * c.childScale * c.globalScale;
    EXPECT_EQ(parentTicks, c.parentTicks) << c.parentScale << " " << c.childScale << " " << c.globalScale;
    EXPECT_EQ(childTicks, c.childTicks) << c.parentScale << " " << c.childScale << " " << c.globalScale;
    EXPECT_EQ(siblingTicks, c.siblingTicks) << c.parentScale << " " << c.childScale << " " << c.globalScale;
    EXPECT_NEAR(child->getPositionX(), 60 * childSeconds, 1e-2);
    // Ends the run within the iteration, as the timers refer to counters that live only this long.
    director().end();
  }
}

TEST_F(NodeTimers, TheGlobalTimeScaleEndsWithTheScene) {
  runScene();
  director().getScheduler().setTimeScale(3);
  director().replaceScene(gh::Scene::create(), 0.2f);
  // Six frames are 0.1 s unscaled and 0.3 s at scale 3, against the 0.2 s given to replaceScene.
  frames(6);
  EXPECT_FLOAT_EQ(director().getScheduler().getTimeScale(), 1);
}

}  // namespace

/*
 * Runs actions on real nodes and checks them only by their effects: position, opacity, visibility,
 * callbacks and the count of actions still running. Each test uses a fixture that starts a scene
 * and adds one empty node to it, so the node is on stage before an action is given to it. Nothing
 * moves at runAction; time passes only through frames(count, seconds), which steps the whole
 * platform. Without a second argument a frame lasts 1/60 s, and tests that need round fractions
 * pass their own length.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PlatformFixture.h"
#include "platform/Animate.h"
#include "platform/CompositeActions.h"
#include "platform/EaseActions.h"
#include "platform/InstantActions.h"
#include "platform/IntervalActions.h"
#include "platform/Sprite.h"

namespace {

using gh::Ptr;

class Actions : public PlatformTest {
 protected:
  // The base set-up has to come first, since runScene needs the platform it prepares.
  void SetUp() override {
    PlatformTest::SetUp();
    scene_ = runScene();
    node_ = gh::Node::create();
    scene_->addChild(node_);
  }
  gh::Scene* scene_ = nullptr;
  // Held by a counted pointer, so tests can still ask about the node after an action has taken it
  // out of the scene.
  Ptr<gh::Node> node_;
};

TEST_F(Actions, FinishOnTheFirstFrameWhereTheDurationIsReached) {
  node_->runAction(gh::MoveTo::create(0.5f, {60, 0}));
  // 29 frames of 1/60 s are 0.4833 s of the 0.5 s, so x is 60 * 0.9667 = 58. The next frame
  // reaches the duration and must both set the exact end value and drop the action; no extra frame
  // is allowed for clean-up.
  frames(29);
  EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
  EXPECT_NEAR(node_->getPositionX(), 58, 0.01);
  frames(1);
  EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
  EXPECT_FLOAT_EQ(node_->getPositionX(), 60);
}

TEST_F(Actions, SequenceRunsEveryInstantActionReachedInAFrame) {
  std::vector<std::string> log;
  node_->runAction(
      gh::Sequence::create(gh::CallFunc::create([&] { log.push_back("a"); }), gh::DelayTime::create(0.1f),
                           gh::CallFunc::create([&] { log.push_back("b"); }), gh::Hide::create(),
                           gh::CallFunc::create([&] { log.push_back("c"); }), gh::DelayTime::create(0.1f),
                           gh::CallFunc::create([&] { log.push_back("d"); })));
  // The first callback lies at time zero, so it runs in the first frame, while the delay is only
  // half done.
  frames(1, 0.05f);
  EXPECT_EQ(log, (std::vector<std::string>{"a"}));
  // The delay ends exactly here at 0.1 s. The callbacks and Hide behind it take no time, so they
  // all run in this same frame, in order, up to the next delay.
  frames(1, 0.05f);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_FALSE(node_->isVisible());
  frames(1, 0.3f);  // one long frame passes the rest at once
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, UnusedTimeCarriesIntoTheNextPart) {
  node_->runAction(
      gh::Sequence::create(gh::MoveBy::create(0.1f, {10, 0}), gh::MoveBy::create(0.2f, {0, 20})));
  // One 0.2 s frame covers the first move (0.1 s) and leaves 0.1 s for the second. That is half of
  // its 0.2 s, hence y = 10 of 20. If the rest were dropped, y would still be 0.
  frames(1, 0.2f);
  EXPECT_FLOAT_EQ(node_->getPositionX(), 10);
  EXPECT_NEAR(node_->getPositionY(), 10, 1e-4);
}

TEST_F(Actions, RepeatAndRepeatForeverCount) {
  int repeated = 0, forever = 0;
  node_->runAction(gh::Repeat::create(
      gh::Sequence::create(gh::DelayTime::create(0.1f), gh::CallFunc::create([&] { ++repeated; })), 3));
  node_->runAction(gh::RepeatForever::create(gh::CallFunc::create([&] { ++forever; })));
  // Ten frames of 0.1 s make one second. The repeated sequence takes 0.1 s a pass and is finished
  // after three of them, so only the endless action is left in the count below.
  frames(10, 0.1f);
  EXPECT_EQ(repeated, 3);
  EXPECT_EQ(forever, 10);  // an instant part runs once per frame
  EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
}

TEST_F(Actions, SpawnEndsWithItsLongestPart) {
  auto spawn = gh::Spawn::create(gh::MoveTo::create(0.1f, {10, 10}), gh::FadeTo::create(0.3f, 0));
  node_->runAction(spawn);
  // After 0.2 s the move is over and holds its end value, but the fade needs 0.3 s and keeps the
  // whole spawn running until the third frame.
  frames(2, 0.1f);
  EXPECT_FLOAT_EQ(node_->getPositionX(), 10);
  EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
  frames(1, 0.1f);
  EXPECT_EQ(node_->getOpacity(), 0);
  EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(Actions, EasesStartAndEndOnTheInnerValues) {
  // The vector keeps a reference to each action until its turn comes in the loop.
  std::vector<Ptr<gh::Action>> eases = {
      gh::EaseIn::create(gh::MoveTo::create(1, {100, 0}), 2),
      gh::EaseOut::create(gh::MoveTo::create(1, {100, 0}), 2),
      gh::EaseInOut::create(gh::MoveTo::create(1, {100, 0}), 2),
      gh::EaseSineIn::create(gh::MoveTo::create(1, {100, 0})),
      gh::EaseSineOut::create(gh::MoveTo::create(1, {100, 0})),
      gh::EaseSineInOut::create(gh::MoveTo::create(1, {100, 0})),
      gh::EaseBackOut::create(gh::MoveTo::create(1, {100, 0})),
      gh::EaseElasticOut::create(gh::MoveTo::create(1, {100, 0})),
      gh::EaseBounceOut::create(gh::MoveTo::create(1, {100, 0})),
  };
  for (size_t i = 0; i < eases.size(); ++i) {
    // The targets are absolute, so x must go back to 0 before each ease; otherwise the node would
    // already stand at 100 and the quarter value would say nothing.
    node_->setPosition(0, 0);
    node_->runAction(eases[i]);
    // A linear move would be at 25 after a quarter of the second. EaseIn with rate 2, for example,
    // gives 0.25 squared, so 6.25. The second frame completes the second, which ends the action
    // before the next one starts.
    frames(1, 0.25f);
    const float quarter = node_->getPositionX();
    frames(1, 0.75f);
    EXPECT_FLOAT_EQ(node_->getPositionX(), 100) << "ease " << i;
    EXPECT_GT(std::abs(quarter - 25), 1) << "ease " << i << " is not linear";
  }
  node_->setPosition(0, 0);
  node_->runAction(gh::EaseIn::create(gh::MoveTo::create(1, {100, 0}), 2));
  // This pins the curve itself: half the time squared is 0.25, so x is 25.
  frames(1, 0.5f);
  EXPECT_FLOAT_EQ(node_->getPositionX(), 25);
}

TEST_F(Actions, CloneRunsIndependently) {
  Ptr<gh::Action> move =
      gh::Sequence::create(gh::MoveBy::create(0.2f, {10, 0}), gh::ScaleTo::create(0.2f, 2));
  Ptr<gh::Node> other = gh::Node::create();
  scene_->addChild(other);
  node_->runAction(move);
  frames(1, 0.2f);
  // The clone is taken when the original has finished its move but not its scaling. It must start
  // from the beginning: its two frames cover the move and then the scaling. A clone that took over
  // the progress would leave other at x = 0.
  other->runAction(move->clone());
  frames(2, 0.2f);
  EXPECT_FLOAT_EQ(node_->getPositionX(), 10);
  EXPECT_FLOAT_EQ(other->getPositionX(), 10);
  EXPECT_FLOAT_EQ(other->getScale(), 2);
}

TEST_F(Actions, TagsStopAndFind) {
  gh::Action* tagged = node_->runAction(gh::RotateBy::create(1, 90));
  tagged->setTag(7);
  node_->runAction(gh::ScaleBy::create(1, 2));
  EXPECT_EQ(node_->getActionByTag(7), tagged);
  // No frame has passed yet, so the rotation is stopped before it changes anything, while the
  // untagged scaling runs on to its end.
  node_->stopActionByTag(7);
  EXPECT_EQ(node_->getActionByTag(7), nullptr);
  frames(1, 1);
  EXPECT_FLOAT_EQ(node_->getRotation(), 0);
  EXPECT_FLOAT_EQ(node_->getScale(), 2);
}

TEST_F(Actions, PausedNodeHoldsItsActions) {
  node_->runAction(gh::MoveBy::create(0.2f, {10, 0}));
  node_->pause();
  // The paused frames add up to 0.3 s, more than the whole move takes, so x = 0 shows that no time
  // reached the action.
  frames(3, 0.1f);
  EXPECT_FLOAT_EQ(node_->getPositionX(), 0);
  node_->resume();
  frames(2, 0.1f);
  EXPECT_FLOAT_EQ(node_->getPositionX(), 10);
}

TEST_F(Actions, RemovalFromInsideAnActionIsSafe) {
  // A node that removes itself, one that removes its parent, and one that stops its own actions.
  Ptr<gh::Node> parent = gh::Node::create();
  scene_->addChild(parent);
  parent->addChild(gh::Node::create());
  gh::Node* child = parent->getChildren().back();
  int after = 0;
  // The callback holds its ancestor by a bare pointer. A counted one would form a ring, parent to
  // child to action to parent, and the removal would then not drop the last reference.
  child->runAction(gh::Sequence::create(
      gh::DelayTime::create(0.1f), gh::CallFunc::create([raw = parent.get()] { raw->removeFromParent(); }),
      gh::CallFunc::create([&] { ++after; })));
  parent = nullptr;  // only the scene holds it now
  node_->runAction(gh::Sequence::create(gh::RemoveSelf::create(), gh::CallFunc::create([&] { ++after; })));
  Ptr<gh::Node> stopper = gh::Node::create();
  scene_->addChild(stopper);
  // Both actions belong to one node, and the first stops the second before its step in the same
  // frame, so the counter stays at 0.
  stopper->runAction(gh::CallFuncN::create([](gh::Node* self) { self->stopAllActions(); }));
  stopper->runAction(gh::CallFunc::create([&] { ++after; }));
  // The removal happens at 0.1 s, in the middle of stepping the child's sequence, and drops the
  // last reference to the parent. Afterwards stopper is the one child left in the scene.
  frames(3, 0.1f);
  EXPECT_EQ(after, 0);  // everything after a removal with cleanup was stopped
  EXPECT_EQ(scene_->getChildrenCount(), 1u);
  EXPECT_EQ(node_->getParent(), nullptr);
}

TEST_F(Actions, BlinkAndBezierEndWhereTheyShould) {
  node_->runAction(gh::Blink::create(1, 4));
  node_->runAction(gh::BezierTo::create(1, {{0, 100}, {100, 100}, {100, 0}}));
  bool sawHidden = false;
  // Visibility is sampled in each frame because the end state alone, visible again, would look the
  // same if the node had not blinked at all.
  for (int i = 0; i < 10; ++i) {
    frames(1, 0.1f);
    sawHidden = sawHidden || !node_->isVisible();
  }
  EXPECT_TRUE(sawHidden);
  EXPECT_TRUE(node_->isVisible());
  EXPECT_FLOAT_EQ(node_->getPositionX(), 100);
  EXPECT_NEAR(node_->getPositionY(), 0, 1e-4);
}

TEST_F(Actions, AnimateShowsEachFrameAndRestoresTheFirst) {
  writePicture("a.png", 10, 10);
  writePicture("b.png", 20, 20);
  writePicture("c.png", 30, 30);
  Ptr<gh::Sprite> sprite = gh::Sprite::create("a.png");
  scene_->addChild(sprite);
  auto animation =
      gh::Animation::create({gh::SpriteFrame::create("b.png"), gh::SpriteFrame::create("c.png")}, 0.1f);
  // What comes back at the end is the picture the sprite had before the action, a.png, and not the
  // animation's first frame, b.png.
  animation->setRestoreOriginalFrame(true);
  sprite->runAction(gh::Animate::create(animation));
  frames(1, 0.05f);
  EXPECT_EQ(sprite->getTexturePath(), "b.png");
  // The total is now 0.1 s, the length of one frame, and the boundary already belongs to the next
  // picture. The content size follows the picture shown.
  frames(1, 0.05f);
  EXPECT_EQ(sprite->getTexturePath(), "c.png");
  EXPECT_FLOAT_EQ(sprite->getContentSize().width, 30);
  frames(2, 0.05f);
  EXPECT_EQ(sprite->getTexturePath(), "a.png");
  EXPECT_FLOAT_EQ(sprite->getContentSize().width, 10);
}

TEST_F(Actions, ShortFloatFramesStillFinishOnTime) {
  int done = 0;
  node_->runAction(gh::Sequence::create(gh::DelayTime::create(1.0f), gh::CallFunc::create([&] { ++done; })));
  // Sixty float steps of 1/60 s need not add up to exactly 1. The delay must still end on frame
  // 60, neither one early nor one late.
  frames(59);
  EXPECT_EQ(done, 0);
  frames(1);
  EXPECT_EQ(done, 1);
}

}  // namespace

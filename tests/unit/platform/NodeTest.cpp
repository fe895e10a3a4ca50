/*
 * Checks the node tree as the director drives it: entering and leaving a scene, draw order,
 * transforms, lookups, opacity, and the sizes and draw calls of the concrete node types. Nodes are
 * hung under a running scene, frames are stepped by hand, and the outcome is read from the nodes,
 * from a log that probe nodes write to, or from the renderer's counters. Changes such as a scene
 * switch or a new opacity are read only after a frame has run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlatformFixture.h"
#include "platform/IntervalActions.h"
#include "platform/Label.h"
#include "platform/LabelAtlas.h"
#include "platform/Layer.h"
#include "platform/LayerColor.h"
#include "platform/ProgressTimer.h"
#include "platform/Scale9Sprite.h"
#include "platform/Sprite.h"

namespace {

using gh::Ptr;

// Records enter / exit calls into a shared log.
struct Probe : gh::Node {
  explicit Probe(std::vector<std::string>& log, std::string id) : log_(log), id_(std::move(id)) {}
  // The base call comes first here and last in onExit, and it is what passes the event on to the
  // children. A child therefore logs its entry before its parent, and its exit after it.
  void onEnter() override {
    gh::Node::onEnter();
    log_.push_back("enter " + id_);
  }
  void onExit() override {
    log_.push_back("exit " + id_);
    gh::Node::onExit();
  }
  void draw(gh::Renderer&, const gh::Affine&) override { log_.push_back("draw " + id_); }
  // Held by reference, so the vector must live longer than the probe, whose exit still writes to
  // it.
  std::vector<std::string>& log_;
  std::string id_;
};

class Nodes : public PlatformTest {
 protected:
  std::vector<std::string> log;  // outlives the probes, which exit when the director ends
};

TEST_F(Nodes, EnterAndExitFollowTheRunningScene) {
  Ptr<gh::Scene> first = gh::Scene::create();
  Ptr<Probe> parent = gh::make<Probe>(log, "parent");
  parent->addChild(gh::make<Probe>(log, "child"));
  first->addChild(parent);
  // Being added to a scene that isn't running yet must not count as entering.
  EXPECT_TRUE(log.empty());
  director().runWithScene(first);
  EXPECT_EQ(log, (std::vector<std::string>{"enter child", "enter parent"}));
  EXPECT_TRUE(parent->isRunning());

  log.clear();
  parent->addChild(gh::make<Probe>(log, "late"));  // joins a running scene: enters now
  EXPECT_EQ(log, (std::vector<std::string>{"enter late"}));

  log.clear();
  director().replaceScene(gh::Scene::create());
  EXPECT_TRUE(log.empty());  // the switch waits for the next frame
  director().mainLoop(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"exit parent", "exit child", "exit late"}));
  EXPECT_FALSE(parent->isRunning());
}

TEST_F(Nodes, ChildrenDrawByZThenArrivalAndHiddenSubtreesAreSkipped) {
  gh::Scene* scene = runScene();
  scene->addChild(gh::make<Probe>(log, "a"), 1);
  scene->addChild(gh::make<Probe>(log, "b"), -1);
  scene->addChild(gh::make<Probe>(log, "c"), 1);
  auto hidden = gh::make<Probe>(log, "hidden");
  hidden->addChild(gh::make<Probe>(log, "under hidden"));
  hidden->setVisible(false);
  scene->addChild(hidden, 0);
  auto moved = gh::make<Probe>(log, "d");
  scene->addChild(moved, 5);
  moved->setLocalZOrder(1);  // a re-ordered child goes after its equals
  // Adding probes to a running scene has already logged their "enter" lines, so the log is emptied
  // to leave only the draws of one frame.
  log.clear();
  director().mainLoop(kFrame);
  // "b" is at -1, the hidden pair at 0 is skipped, and "a", "c" and "d" share z 1. "d" comes last
  // because its move to 1 happened after the others arrived.
  EXPECT_EQ(log, (std::vector<std::string>{"draw b", "draw a", "draw c", "draw d"}));
}

TEST_F(Nodes, TransformsMapBetweenSpaces) {
  gh::Scene* scene = runScene();
  Ptr<gh::Node> parent = gh::Node::create();
  parent->setPosition(100, 200);
  parent->setScale(2);
  scene->addChild(parent);
  Ptr<gh::Node> child = gh::Node::create();
  child->setContentSize({10, 20});
  child->setAnchorPoint({0.5f, 0.5f});
  child->setPosition(10, 10);
  child->setRotation(90);  // clockwise
  parent->addChild(child);

  // Local (0, 0) is the bottom-left corner: 5 left and 10 below the anchor, turned a quarter clockwise.
  const gh::Vec2 world = child->convertToWorldSpace({0, 0});
  // The offset from the anchor is (-5, -10). A quarter turn clockwise maps (x, y) to (y, -x),
  // giving (-10, 5). Adding the child's position gives (0, 15), and the parent's scale and
  // position turn that into (100, 230).
  EXPECT_NEAR(world.x, 100 + 2 * (10 - 10), 1e-4);
  EXPECT_NEAR(world.y, 200 + 2 * (10 + 5), 1e-4);
  const gh::Vec2 back = child->convertToNodeSpace(world);
  EXPECT_NEAR(back.x, 0, 1e-4);
  EXPECT_NEAR(back.y, 0, 1e-4);
  // The box is in the parent's space, before the parent's scale. The 10 x 20 child lies on its
  // side as 20 x 10 around (10, 10), so it spans 0 to 20 across and 5 to 15 up.
  const gh::Rect box = child->getBoundingBox();
  EXPECT_NEAR(box.x, 0, 1e-4);
  EXPECT_NEAR(box.y, 5, 1e-4);
  EXPECT_NEAR(box.width, 20, 1e-4);
  EXPECT_NEAR(box.height, 10, 1e-4);
}

TEST_F(Nodes, LookupsAndRemoval) {
  gh::Scene* scene = runScene();
  Ptr<gh::Node> a = gh::Node::create();
  scene->addChild(a, 0, "a");
  scene->addChild(gh::Node::create(), 0, 42);
  EXPECT_EQ(scene->getChildByName("a"), a.get());
  ASSERT_NE(scene->getChildByTag(42), nullptr);
  scene->removeChildByTag(42);
  EXPECT_EQ(scene->getChildByTag(42), nullptr);
  a->schedule([](float) {}, "t");
  scene->removeChild(a, false);  // no clean-up: the timer stays, paused
  EXPECT_TRUE(a->isScheduled("t"));
  EXPECT_EQ(a->getParent(), nullptr);
  scene->addChild(a);
  // Unlike the removal above, this one cleans up, so the timer that survived being taken out and
  // added back is now gone.
  scene->removeAllChildren();
  EXPECT_FALSE(a->isScheduled("t"));
  EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(Nodes, OpacityCascadesOnlyWhenAsked) {
  gh::Scene* scene = runScene();
  Ptr<gh::Node> parent = gh::Node::create();
  parent->setOpacity(128);
  Ptr<gh::Node> child = gh::Node::create();
  parent->addChild(child);
  scene->addChild(parent);
  director().mainLoop(kFrame);
  // A plain node does not cascade by default, so the child stays opaque under a parent at 128.
  EXPECT_EQ(child->getDisplayedOpacity(), 255);
  parent->setCascadeOpacityEnabled(true);
  director().mainLoop(kFrame);
  EXPECT_EQ(child->getDisplayedOpacity(), 128);
}

TEST_F(Nodes, AFadingLayerTakesItsChildrenButADimKeepsThemOpaque) {
  struct Case {
    const char* what;
    Ptr<gh::Node> parent;
    uint8_t childOpacity;
  } cases[] = {
      {"layer", gh::Layer::create(), 128},
      {"colour layer", gh::LayerColor::create({0, 0, 0, 255}), 255},
      {"plain node", gh::Node::create(), 255},
  };
  gh::Scene* scene = runScene();
  for (Case& c : cases) {
    Ptr<gh::Sprite> child = gh::Sprite::create();
    c.parent->addChild(child);
    scene->addChild(c.parent);
    c.parent->runAction(gh::FadeTo::create(0.5f, 128));
    // The fade takes 0.5 s, which is 30 frames at 1/60 s. The extra frame makes sure it has
    // reached 128.
    frames(31);
    EXPECT_EQ(child->getDisplayedOpacity(), c.childOpacity) << c.what;
  }
}

TEST_F(Nodes, PicturesGiveSizesAndAMissingOneIsLoggedOnce) {
  writePicture("pic/bar.png", 40, 12);
  writePicture("pic/digits.png", 100, 20);
  Ptr<gh::Sprite> sprite = gh::Sprite::create("pic/bar.png");
  EXPECT_FLOAT_EQ(sprite->getContentSize().width, 40);
  EXPECT_FLOAT_EQ(sprite->getContentSize().height, 12);
  Ptr<gh::LabelAtlas> digits = gh::LabelAtlas::create("305", "pic/digits.png", 10, 20, '0');
  // Three characters in cells 10 wide.
  EXPECT_FLOAT_EQ(digits->getContentSize().width, 30);

  Ptr<gh::Sprite> missing = gh::Sprite::create();
  // The size is set before the bad picture name, to show that a failed setTexture leaves it alone.
  missing->setContentSize({7, 8});
  missing->setTexture("pic/none.png");
  // A second request for the same missing picture, which must not add another log line.
  gh::Sprite::create("pic/none.png");
  EXPECT_FLOAT_EQ(missing->getContentSize().width, 7);
  int lines = 0;
  for (const auto& line : gh::LogRecorder::lines()) lines += line.find("pic/none.png") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

TEST_F(Nodes, EveryNodeTypeDrawsThroughTheRenderer) {
  writePicture("pic/bar.png", 40, 12);
  writePicture("pic/digits.png", 100, 20);
  gh::Scene* scene = runScene();
  scene->addChild(gh::LayerColor::create({0, 0, 0, 128}));
  scene->addChild(gh::Sprite::create("pic/bar.png"));
  // The centre rectangle leaves a border of 4 on each side of the 40 x 12 picture (4 + 32 + 4 and
  // 4 + 4 + 4), so none of the nine pieces is empty.
  scene->addChild(gh::Scale9Sprite::create("pic/bar.png", {0, 0, 40, 12}, {4, 4, 32, 4}));
  scene->addChild(gh::LabelAtlas::create("12", "pic/digits.png", 10, 20, '0'));
  auto bar = gh::ProgressTimer::create(gh::Sprite::create("pic/bar.png"));
  bar->setPercentage(50);
  scene->addChild(bar);
  auto label = gh::Label::createWithSystemFont("hello", "Helvetica", 20);
  EXPECT_GT(label->getContentSize().width, 0);
  scene->addChild(label);
  // Reset just before the frame, so the counts below belong to that one frame.
  renderer_->resetCounts();
  director().mainLoop(kFrame);
  EXPECT_EQ(renderer_->counts().fills, 1);
  // In order: the sprite, nine pieces of the scaled sprite, two atlas digits, the half-full bar
  // and the label. The colour layer is the single fill.
  EXPECT_EQ(renderer_->counts().textures, 1 + 9 + 2 + 1 + 1);
  EXPECT_EQ(renderer_->counts().frames, 1);
}

}  // namespace

/*
 * Checks which listeners hear an input event, in what order, and when they stop hearing it. Most
 * listeners write a short text to a shared log, and the test compares the whole log, so a missing,
 * extra or misplaced call fails. Input arrives in two ways: queued, and delivered by the next
 * mainLoop, or dispatched at once. Listeners hang either on a node, where the scene graph sets
 * their order, or on a fixed priority with an owner that bounds their life.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlatformFixture.h"
#include "platform/CallbackOwner.h"
#include "platform/EventListenerKeyboard.h"
#include "platform/EventListenerTouchOneByOne.h"
#include "platform/KeyCode.h"

namespace {

using gh::Ptr;

class Events : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    scene_ = runScene();
  }

  // A full-screen node with a touch listener that logs "<id> <phase>".
  gh::Node* touchNode(const std::string& id, int z, bool claim = true, bool swallow = true) {
    Ptr<gh::Node> node = gh::Node::create();
    node->setContentSize({540, 960});
    scene_->addChild(node, z);
    auto listener = gh::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(swallow);
    listener->onTouchBegan = [=, this](gh::Touch*, gh::Event*) {
      log_.push_back(id + " began");
      return claim;
    };
    listener->onTouchMoved = [=, this](gh::Touch*, gh::Event*) { log_.push_back(id + " moved"); };
    listener->onTouchEnded = [=, this](gh::Touch*, gh::Event*) { log_.push_back(id + " ended"); };
    dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
    return node;
  }

  // All three phases are queued first and delivered by one frame, in the order they were queued.
  void tap() {
    dispatcher().queueTouch(gh::TouchPhase::Began, {10, 10});
    dispatcher().queueTouch(gh::TouchPhase::Moved, {12, 10});
    dispatcher().queueTouch(gh::TouchPhase::Ended, {12, 10});
    director().mainLoop(kFrame);
  }

  static gh::EventDispatcher& dispatcher() { return director().getEventDispatcher(); }

  gh::Scene* scene_ = nullptr;
  std::vector<std::string> log_;
  gh::CallbackOwner owner_;  // last: the listeners it owns go before the log they write to
};

TEST_F(Events, TopMostListenerFirstAndSwallowingStopsTheRest) {
  // The lower node is added first, so the result depends on z and not on the order of
  // registration.
  touchNode("low", 0);
  touchNode("high", 5);
  tap();
  EXPECT_EQ(log_, (std::vector<std::string>{"high began", "high moved", "high ended"}));
}

TEST_F(Events, UnclaimedOrUnswallowedTouchesGoOnDown) {
  // The top node declines, so it hears no later phase and blocks nobody. The middle one claims
  // without swallowing, so the touch also reaches the low one, and both then get the moved and
  // ended phases, upper one first.
  touchNode("low", 0);
  touchNode("middle", 1, /*claim=*/true, /*swallow=*/false);
  touchNode("high", 2, /*claim=*/false);
  tap();
  EXPECT_EQ(log_, (std::vector<std::string>{"high began", "middle began", "low began", "middle moved",
                                            "low moved", "middle ended", "low ended"}));
}

TEST_F(Events, HiddenOrOffStageNodesAreSkipped) {
  // This node neither claims nor swallows, so it could not be what keeps the touch from its child.
  gh::Node* hiddenParent = touchNode("parent", 3, false, false);
  Ptr<gh::Node> child = gh::Node::create();
  hiddenParent->addChild(child);
  auto listener = gh::EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [this](gh::Touch*, gh::Event*) {
    log_.push_back("child began");
    return true;
  };
  dispatcher().addEventListenerWithSceneGraphPriority(listener, child);
  // Hiding the parent is enough to silence the child, whose own visible flag is untouched.
  hiddenParent->setVisible(false);
  touchNode("visible", 0);
  // Never added to the scene. Its listener would claim the touch if it were asked.
  Ptr<gh::Node> offStage = gh::Node::create();
  auto offStageListener = gh::EventListenerTouchOneByOne::create();
  offStageListener->onTouchBegan = [this](gh::Touch*, gh::Event*) {
    return log_.push_back("off stage"), true;
  };
  dispatcher().addEventListenerWithSceneGraphPriority(offStageListener, offStage);
  tap();
  EXPECT_EQ(log_, (std::vector<std::string>{"visible began", "visible moved", "visible ended"}));
}

TEST_F(Events, FixedPrioritiesSurroundTheSceneGraph) {
  touchNode("graph", 0, false);
  const auto fixed = [this](const std::string& id, int priority) {
    auto listener = gh::EventListenerTouchOneByOne::create();
    // The comma expression logs and then returns false, so the touch passes on and each listener
    // gets its turn.
    listener->onTouchBegan = [=, this](gh::Touch*, gh::Event*) { return log_.push_back(id), false; };
    dispatcher().addEventListenerWithFixedPriority(listener, priority, owner_);
  };
  // Registered out of order on purpose: negative priorities run before the scene graph, positive
  // ones after it, lower numbers first.
  fixed("after 2", 2);
  fixed("after 1", 1);
  fixed("before", -1);
  dispatcher().dispatchTouch(gh::TouchPhase::Began, {1, 1});
  EXPECT_EQ(log_, (std::vector<std::string>{"before", "graph began", "after 1", "after 2"}));
}

TEST_F(Events, ListenersMayBeAddedAndRemovedDuringDispatch) {
  auto second = gh::EventListenerTouchOneByOne::create();
  second->onTouchBegan = [this](gh::Touch*, gh::Event*) { return log_.push_back("second"), false; };
  auto first = gh::EventListenerTouchOneByOne::create();
  // The callback needs this bare pointer because it captures first by reference, and first is null
  // by the time it runs.
  gh::EventListener* firstRaw = first.get();
  first->onTouchBegan = [&, this](gh::Touch*, gh::Event*) {
    log_.push_back("first");
    dispatcher().removeEventListener(firstRaw);  // itself
    dispatcher().removeEventListener(second);    // one still to come
    auto added = gh::EventListenerTouchOneByOne::create();
    added->onTouchBegan = [this](gh::Touch*, gh::Event*) { return log_.push_back("added"), false; };
    dispatcher().addEventListenerWithFixedPriority(added, 3, owner_);
    return false;
  };
  dispatcher().addEventListenerWithFixedPriority(first, 1, owner_);
  dispatcher().addEventListenerWithFixedPriority(second, 2, owner_);
  first = nullptr;  // only the dispatcher holds it while it runs
  // The first dispatch logs only "first": second is removed before its turn, and the listener just
  // added does not join a dispatch already under way. The second dispatch finds only the added
  // one.
  dispatcher().dispatchTouch(gh::TouchPhase::Began, {1, 1}, 1);
  dispatcher().dispatchTouch(gh::TouchPhase::Began, {1, 1}, 2);
  EXPECT_EQ(log_, (std::vector<std::string>{"first", "added"}));
}

TEST_F(Events, ANodeMayRemoveItselfFromItsOwnTouch) {
  Ptr<gh::Node> node = gh::Node::create();
  scene_->addChild(node);
  auto listener = gh::EventListenerTouchOneByOne::create();
  // The capture is a bare pointer, so the callback does not itself keep the node alive.
  listener->onTouchBegan = [raw = node.get()](gh::Touch*, gh::Event*) {
    raw->removeFromParent();
    raw->setName("still here until the callback returns");
    return true;
  };
  dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
  // The scene is now the node's only lasting owner, so removal inside the callback would free it
  // before setName unless the dispatcher held it during the call.
  node = nullptr;
  tap();
  EXPECT_EQ(scene_->getChildrenCount(), 0u);
  EXPECT_FALSE(listener->isRegistered());
}

TEST_F(Events, QueuedInputWaitsForTheNextFrame) {
  touchNode("node", 0);
  dispatcher().queueTouch(gh::TouchPhase::Began, {5, 5});
  // Queuing must not call the listener; only the frame below does.
  EXPECT_TRUE(log_.empty());
  director().mainLoop(kFrame);
  EXPECT_EQ(log_, (std::vector<std::string>{"node began"}));
}

TEST_F(Events, TouchKeepsItsLocations) {
  gh::Vec2 start, previous, now;
  auto listener = gh::EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [](gh::Touch*, gh::Event*) { return true; };
  listener->onTouchEnded = [&](gh::Touch* touch, gh::Event*) {
    start = touch->getStartLocation();
    previous = touch->getPreviousLocation();
    now = touch->getLocation();
  };
  dispatcher().addEventListenerWithFixedPriority(listener, 1, owner_);
  dispatcher().dispatchTouch(gh::TouchPhase::Began, {1, 2});
  // No callback listens for this phase, yet it must still update the touch: the previous location
  // at the end is (3, 4), not the starting point (1, 2).
  dispatcher().dispatchTouch(gh::TouchPhase::Moved, {3, 4});
  dispatcher().dispatchTouch(gh::TouchPhase::Ended, {5, 6});
  EXPECT_FLOAT_EQ(start.x, 1);
  EXPECT_FLOAT_EQ(previous.x, 3);
  EXPECT_FLOAT_EQ(now.y, 6);
}

TEST_F(Events, BackKeyOnReleaseAndCustomEventsByName) {
  auto keys = gh::EventListenerKeyboard::create();
  keys->onKeyReleased = [this](gh::KeyCode key, gh::Event*) {
    if (key == gh::KeyCode::Back) log_.push_back("back");
  };
  keys->onKeyPressed = [this](gh::KeyCode, gh::Event*) { log_.push_back("pressed"); };
  dispatcher().addEventListenerWithSceneGraphPriority(keys, scene_);
  // Three different symbols must all map to the same Back key. Only releases are queued, so
  // "pressed" must not show up in the log.
  for (int symbol : {int(SDLK_ESCAPE), int(SDLK_BACKSPACE), 4})
    dispatcher().queueKeyReleased(gh::keyCodeFromSdl(symbol));
  director().mainLoop(kFrame);
  EXPECT_EQ(log_, (std::vector<std::string>{"back", "back", "back"}));

  log_.clear();
  int seen = 0;
  dispatcher().addCustomEventListener(
      "backStepL", [&](gh::EventCustom* event) { seen += *static_cast<int*>(event->getUserData()); }, owner_);
  int value = 3;
  // The event carries a bare pointer to value, which works because the callback runs before this
  // call returns. The event named "other" carries the same data but must not reach the listener.
  dispatcher().dispatchCustomEvent("backStepL", &value);
  dispatcher().dispatchCustomEvent("other", &value);
  EXPECT_EQ(seen, 3);
  // Removal goes by name, and the sum staying at 3 shows that the last dispatch found nobody.
  dispatcher().removeCustomEventListeners("backStepL");
  dispatcher().dispatchCustomEvent("backStepL", &value);
  EXPECT_EQ(seen, 3);
}

TEST_F(Events, FixedAndCustomListenersGoWithTheirOwner) {
  // Builds one touch and one custom listener with the same id and hands both to add, which ties
  // them to an owner. One dispatch of each kind then shows whether both have gone.
  const auto listen = [this](const std::function<void(Ptr<gh::EventListener>)>& add, const std::string& id) {
    auto touches = gh::EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [=, this](gh::Touch*, gh::Event*) {
      return log_.push_back(id + " touch"), false;
    };
    add(touches);
    auto custom =
        gh::EventListenerCustom::create("ping", [=, this](gh::EventCustom*) { log_.push_back(id); });
    add(custom);
  };
  // Only cleaned enters the scene. The others show that a fixed-priority listener does not need
  // its owning node on stage.
  Ptr<gh::Node> cleaned = gh::Node::create(), destroyed = gh::Node::create(), kept = gh::Node::create();
  scene_->addChild(cleaned);
  auto owner = std::make_unique<gh::CallbackOwner>();
  listen([&](Ptr<gh::EventListener> l) { dispatcher().addEventListenerWithFixedPriority(l, 1, cleaned); },
         "cleaned");
  listen([&](Ptr<gh::EventListener> l) { dispatcher().addEventListenerWithFixedPriority(l, 2, destroyed); },
         "destroyed");
  listen([&](Ptr<gh::EventListener> l) { dispatcher().addEventListenerWithFixedPriority(l, 3, *owner); },
         "owner");
  listen([&](Ptr<gh::EventListener> l) { dispatcher().addEventListenerWithFixedPriority(l, 4, kept); },
         "kept");
  // Three ways to lose an owner: removal with cleanup, though the test still holds that node; the
  // last reference to a node dropped; and a plain CallbackOwner destroyed. The fourth owner lives
  // on, so its two entries are all that is logged.
  cleaned->removeFromParent(true);
  destroyed = nullptr;
  owner = nullptr;
  dispatcher().dispatchTouch(gh::TouchPhase::Began, {1, 1});
  dispatcher().dispatchCustomEvent("ping");
  EXPECT_EQ(log_, (std::vector<std::string>{"kept touch", "kept"}));
}

}  // namespace

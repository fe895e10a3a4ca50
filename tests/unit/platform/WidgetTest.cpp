/*
 * Drives the widgets with simulated touches and wheel turns, then checks what their listeners
 * heard, how far content scrolled and which clips the renderer was given. The fixture builds one
 * scene with a full-size panel and a button whose two listeners append to a single log, so phases
 * and clicks can be compared as one ordered list. The touch helpers queue input and then run a
 * frame, so the next check sees the finished effect. Y grows upwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PlatformFixture.h"
#include "platform/LayerColor.h"
#include "platform/ui/Button.h"
#include "platform/ui/LoadingBar.h"
#include "platform/ui/Panel.h"
#include "platform/ui/ScrollView.h"

namespace {

using gh::Ptr;
using Type = gh::ui::Widget::TouchEventType;

const char* name(Type type) {
  switch (type) {
    case Type::Began:
      return "began";
    case Type::Moved:
      return "moved";
    case Type::Ended:
      return "ended";
    case Type::Canceled:
      return "canceled";
  }
  return "?";
}

class Widgets : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    scene_ = runScene();
    panel_ = gh::ui::Panel::create();
    panel_->setContentSize({540, 960});
    scene_->addChild(panel_);
    button_ = gh::ui::Button::create();
    button_->setContentSize({100, 50});
    button_->setPosition(200, 300);  // centre: covers x 150..250, y 275..325
    panel_->addChild(button_);
    button_->addTouchEventListener([this](gh::ui::Widget*, Type type) { log_.push_back(name(type)); });
    button_->addClickEventListener([this](gh::ui::Widget*) { log_.push_back("click"); });
  }

  void touch(gh::TouchPhase phase, float x, float y, int id = 0) {
    director().getEventDispatcher().queueTouch(phase, {x, y}, id);
    director().mainLoop(kFrame);
  }
  // A wheel turn as the host delivers it: a drag of the wheel's own id within one frame.
  void wheelDrag(float x, float y, float dy) {
    gh::EventDispatcher& events = director().getEventDispatcher();
    events.queueTouch(gh::TouchPhase::Began, {x, y}, gh::Touch::kWheelId);
    events.queueTouch(gh::TouchPhase::Moved, {x, y + dy}, gh::Touch::kWheelId);
    events.queueTouch(gh::TouchPhase::Ended, {x, y + dy}, gh::Touch::kWheelId);
    director().mainLoop(kFrame);
  }

  // scene_ is a plain pointer, while panel_ and button_ hold references of their own, so both
  // nodes outlive a removal from the tree until a test resets these members.
  gh::Scene* scene_ = nullptr;
  Ptr<gh::ui::Panel> panel_;
  Ptr<gh::ui::Button> button_;
  std::vector<std::string> log_;
};

TEST_F(Widgets, ButtonPhasesAndClickOnReleaseInside) {
  touch(gh::TouchPhase::Began, 200, 300);
  EXPECT_TRUE(button_->isHighlighted());
  // x 300 is past the button's right edge at 250, yet the button still hears the move: a press
  // that began on it stays with it until release. Coming back to 210 before letting go is what
  // makes the release a click.
  touch(gh::TouchPhase::Moved, 300, 300);
  EXPECT_FALSE(button_->isHighlighted());  // pressed look only while inside
  touch(gh::TouchPhase::Moved, 210, 300);
  touch(gh::TouchPhase::Ended, 210, 300);
  EXPECT_EQ(log_, (std::vector<std::string>{"began", "moved", "moved", "ended", "click"}));
  EXPECT_FALSE(button_->isHighlighted());
}

TEST_F(Widgets, ReleaseOutsideCancels) {
  touch(gh::TouchPhase::Began, 200, 300);
  touch(gh::TouchPhase::Ended, 400, 300);
  EXPECT_EQ(log_, (std::vector<std::string>{"began", "canceled"}));
}

TEST_F(Widgets, ButtonClaimsOnlyWhenItCan) {
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  // One change at a time must keep the button from claiming a touch. The first changes nothing and
  // relies on x = 100, left of the button's edge at 150; the others touch its centre.
  const Case cases[] = {
      {"outside", [] {}},
      {"disabled", [this] { button_->setEnabled(false); }},
      {"hidden ancestor", [this] { panel_->setVisible(false); }},
      {"touch off", [this] { button_->setTouchEnabled(false); }},
  };
  for (const Case& c : cases) {
    c.change();
    const float x = std::string(c.what) == "outside" ? 100 : 200;
    touch(gh::TouchPhase::Began, x, 300);
    touch(gh::TouchPhase::Ended, x, 300);
    EXPECT_TRUE(log_.empty()) << c.what;
    // All three switches go back on, so the next case is blocked by its own change alone. log_ is
    // not cleared, as it has to stay empty through the whole loop.
    button_->setEnabled(true);
    button_->setTouchEnabled(true);
    panel_->setVisible(true);
  }
}

TEST_F(Widgets, AWidgetRemovedWithCleanUpTakesTouchesWhenAddedAgain) {
  for (bool wholePanel : {false, true}) {
    log_.clear();
    gh::Node* moved = wholePanel ? static_cast<gh::Node*>(panel_.get()) : button_.get();
    Ptr<gh::Node> keep(moved);
    gh::Node* parent = moved->getParent();
    // Passing true asks for clean-up as well, and adding the node again must bring touch handling
    // back, for the button itself and for a button below a moved panel.
    moved->removeFromParent(true);
    parent->addChild(keep);
    touch(gh::TouchPhase::Began, 200, 300);
    touch(gh::TouchPhase::Ended, 200, 300);
    EXPECT_EQ(log_, (std::vector<std::string>{"began", "ended", "click"}))
        << (wholePanel ? "panel" : "button");
  }
}

TEST_F(Widgets, SwallowingPanelBlocksWhatLiesBelow) {
  auto dialog = gh::ui::Panel::create();
  dialog->setContentSize({540, 960});
  dialog->setTouchEnabled(true);
  // Order 10 puts the dialog above panel_, which covers the same area, so the press reaches the
  // dialog first.
  scene_->addChild(dialog, 10);
  touch(gh::TouchPhase::Began, 200, 300);
  touch(gh::TouchPhase::Ended, 200, 300);
  EXPECT_TRUE(log_.empty());
  dialog->removeFromParent();
  touch(gh::TouchPhase::Began, 200, 300);
  touch(gh::TouchPhase::Ended, 200, 300);
  EXPECT_EQ(log_.back(), "click");
}

TEST_F(Widgets, ClickMayRemoveTheButtonsDialog) {
  // This listener replaces the one from SetUp(), which is why the log below ends without a
  // "click". The panel is captured as a plain pointer: a counted one, held by a button inside that
  // panel, would keep the panel alive through its own child.
  button_->addClickEventListener([panel = panel_.get()](gh::ui::Widget*) { panel->removeFromParent(); });
  button_ = nullptr;
  panel_ = nullptr;  // the scene alone owns the dialog now
  touch(gh::TouchPhase::Began, 200, 300);
  touch(gh::TouchPhase::Ended, 200, 300);
  EXPECT_EQ(scene_->getChildrenCount(), 0u);
  EXPECT_EQ(log_, (std::vector<std::string>{"began", "ended"}));
}

TEST_F(Widgets, LoadingBarClampsItsPercent) {
  auto bar = gh::ui::LoadingBar::create();
  bar->setPercent(140);
  EXPECT_FLOAT_EQ(bar->getPercent(), 100);
  bar->setPercent(-3);
  EXPECT_FLOAT_EQ(bar->getPercent(), 0);
}

TEST_F(Widgets, ScrollViewJumpsAndDrags) {
  auto view = gh::ui::ScrollView::create();
  view->setContentSize({200, 300});
  view->setInnerContainerSize({200, 1000});
  scene_->addChild(view);
  // The container's y runs from 300 - 1000 = -700 with the top in view to 0 with the bottom in
  // view. The percentage counts from the top, so 50 gives -350.
  EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -700);  // the top shows first
  view->jumpToPercentVertical(100);
  EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, 0);
  view->jumpToPercentVertical(50);
  EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -350);

  // A drag that starts on a button inside scrolls once it has moved far enough; the button cancels.
  auto item = gh::ui::Button::create();
  item->setContentSize({200, 100});
  item->setPosition(100, 400);  // inner y 350..450, shown at 0..100
  view->addChild(item);
  std::vector<std::string> itemLog;
  item->addTouchEventListener([&](gh::ui::Widget*, Type type) { itemLog.push_back(name(type)); });
  EXPECT_EQ(view->getChildren().size(), 1u);
  touch(gh::TouchPhase::Began, 100, 50);
  touch(gh::TouchPhase::Moved, 100, 55);
  EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -350);
  // The first 5 units were too few to scroll; 30 from the start are enough, so the view takes the
  // drag over and the item hears "canceled". The content follows from the last position before
  // that, 55: it moves 25 here and 10 next, 35 in all and not 40.
  touch(gh::TouchPhase::Moved, 100, 80);
  touch(gh::TouchPhase::Moved, 100, 90);
  touch(gh::TouchPhase::Ended, 100, 90);
  EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -350 + 35);
  EXPECT_EQ(itemLog, (std::vector<std::string>{"began", "moved", "canceled"}));
  // Touches outside the view never reach its content.
  touch(gh::TouchPhase::Began, 100, 400);
  // y 400 is above the view's top edge at 300, even though the item spans 350..450 in inner
  // coordinates.
  EXPECT_EQ(itemLog.size(), 3u);
}

// The wheel: the topmost visible view under the pointer takes it, even a turn smaller than a
// finger's drag threshold and one that lands on an item; a button outside any view ignores it.
TEST_F(Widgets, TheWheelScrollsTheViewUnderThePointerAndPressesNothing) {
  auto view = gh::ui::ScrollView::create();
  view->setContentSize({200, 300});
  view->setInnerContainerSize({200, 1000});
  view->setPosition(300, 0);  // design 300..500 x 0..300
  scene_->addChild(view);
  auto item = gh::ui::Button::create();
  item->setContentSize({200, 100});
  item->setPosition(100, 750);  // shown at 0..100
  view->addChild(item);
  std::vector<std::string> itemLog;
  item->addTouchEventListener([&](gh::ui::Widget*, Type type) { itemLog.push_back(name(type)); });

  EXPECT_EQ(gh::ui::ScrollView::under(scene_, {400, 50}), view.get());
  EXPECT_EQ(gh::ui::ScrollView::under(scene_, {400, 350}), nullptr);
  EXPECT_EQ(gh::ui::ScrollView::under(scene_, {200, 300}), nullptr) << "the button is no view";
  // The content moves the full 4 units, where a finger's first 5 in the drag test moved nothing.
  // The item hears no "ended", so the turn cannot click it.
  wheelDrag(400, 50, 4);
  EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -700 + 4);
  EXPECT_EQ(itemLog, (std::vector<std::string>{"began", "canceled"}));

  wheelDrag(200, 300, 60);
  EXPECT_TRUE(log_.empty()) << "a button outside a view took the wheel";
  touch(gh::TouchPhase::Began, 200, 300);
  touch(gh::TouchPhase::Ended, 200, 300);
  EXPECT_EQ(log_, (std::vector<std::string>{"began", "ended", "click"})) << "the finger still works";

  view->setVisible(false);
  EXPECT_EQ(gh::ui::ScrollView::under(scene_, {400, 50}), nullptr);
}

TEST(ScrollViewWheel, NotchesBecomeADragAlongTheViewsDirection) {
  using Direction = gh::ui::ScrollView::Direction;
  // One notch is 60 units of drag with the sign turned, so -0.5 gives 30. A vertical turn in a
  // horizontal view keeps its sign instead: -1 gives -60 along x, the same as one notch to the
  // right.
  const struct {
    Direction direction;
    gh::Vec2 notches, drag;
  } cases[] = {
      {Direction::Vertical, {0, 1}, {0, -60}},     // away: what lies above comes into view
      {Direction::Vertical, {2, -0.5f}, {0, 30}},  // sideways turns do nothing here
      {Direction::Horizontal, {1, 0}, {-60, 0}},   // to the right: what lies right
      {Direction::Horizontal, {0, -1}, {-60, 0}},  // a plain wheel scrolls a sideways view
      {Direction::Both, {1, 1}, {-60, -60}},
  };
  for (const auto& c : cases) {
    auto view = gh::ui::ScrollView::create();
    view->setDirection(c.direction);
    const gh::Vec2 drag = view->wheelDrag(c.notches);
    EXPECT_FLOAT_EQ(drag.x, c.drag.x) << c.notches.x << " " << c.notches.y;
    EXPECT_FLOAT_EQ(drag.y, c.drag.y) << c.notches.x << " " << c.notches.y;
  }
}

TEST_F(Widgets, ScrollViewsClipWhatTheyDrawAndNestedClipsIntersect) {
  auto outer = gh::ui::ScrollView::create();
  outer->setContentSize({200, 300});
  outer->setPosition(100, 100);  // design 100..300 x 100..400
  auto inner = gh::ui::ScrollView::create();
  inner->setDirection(gh::ui::ScrollView::Direction::Horizontal);
  inner->setContentSize({400, 100});
  inner->setInnerContainerSize({400, 100});
  outer->addChild(inner);  // at the bottom of the outer content, which shows its top first
  inner->addChild(gh::LayerColor::create({9, 9, 9, 255}, 400, 100));
  scene_->addChild(outer);
  // Container and view are now equally high, so the offset is 300 - 300 = 0 and inner sits at
  // design y 100..200.
  outer->setInnerContainerSize({200, 300});
  frames(1);
  // inner spans x 100..500; cut to the outer view's 100..300, it leaves a rectangle 200 wide and
  // 100 high.
  const gh::Rect outerClip{100, 100, 200, 300}, both{100, 100, 200, 100};
  const auto& changes = renderer_->clipChanges();
  ASSERT_EQ(changes.size(), 4u);
  // Clips behave like a stack: outer, the intersection, outer again, then none. Without the last
  // step later drawing would stay clipped.
  const std::optional<gh::Rect> expected[] = {outerClip, both, outerClip, std::nullopt};
  for (size_t i = 0; i < changes.size(); ++i) {
    ASSERT_EQ(changes[i].has_value(), expected[i].has_value()) << i;
    if (!changes[i]) continue;
    EXPECT_FLOAT_EQ(changes[i]->x, expected[i]->x) << i;
    EXPECT_FLOAT_EQ(changes[i]->y, expected[i]->y) << i;
    EXPECT_FLOAT_EQ(changes[i]->width, expected[i]->width) << i;
    EXPECT_FLOAT_EQ(changes[i]->height, expected[i]->height) << i;
  }
  EXPECT_EQ(renderer_->counts().clippedDraws, 1);
  EXPECT_FALSE(renderer_->currentClip());

  // Scrolled wholly out of the outer view, the inner one draws nothing.
  inner->setPosition(0, 400);
  // At y 400..500 the inner view lies above the 0..300 that shows. The counts are reset because
  // the earlier frame left one clipped draw.
  renderer_->resetCounts();
  frames(1);
  EXPECT_EQ(renderer_->counts().clippedDraws, 0);
}

}  // namespace

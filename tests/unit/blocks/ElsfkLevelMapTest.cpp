// The level map's glide after a drag, and where it stops.
#include "ScreenFixture.h"
#include "games/blocks/screens/ElsfkLevel.h"
#include "platform/EventDispatcher.h"
#include "platform/ui/ScrollView.h"

namespace {

constexpr float kScreen = gh::kDesignHeight;
constexpr float kX = 270;  // between the two columns of buttons
constexpr float kStep = 30;

class LevelMap : public ScreenFixture {
 protected:
  gh::ui::ScrollView* open() {
    director().runWithScene(ElsfkLevel::createScene());
    seconds(1.5f);  // the opening glide
    gh::Node* layer = director().getRunningScene()->getChildByName(ElsfkLevel::kName);
    return dynamic_cast<gh::ui::ScrollView*>(layer->getChildByName("levelMap"));
  }

  // A finger moving by STEP a frame, three times, then lifted; the map's offset once it is lifted.
  static float drag(float step) {
    gh::EventDispatcher& events = director().getEventDispatcher();
    const float y = 480;
    events.queueTouch(gh::TouchPhase::Began, {kX, y});
    screen::frames(1);
    for (int i = 1; i <= 3; ++i) {
      events.queueTouch(gh::TouchPhase::Moved, {kX, y + step * i});
      screen::frames(1);
    }
    events.queueTouch(gh::TouchPhase::Ended, {kX, y + step * 3});
    screen::frames(1);
    return offset();
  }

  static float offset() {
    gh::Node* layer = director().getRunningScene()->getChildByName(ElsfkLevel::kName);
    return dynamic_cast<gh::ui::ScrollView*>(layer->getChildByName("levelMap"))
        ->getInnerContainerPosition()
        .y;
  }
};

TEST_F(LevelMap, ADragGlidesOnByHalfAgainItsLastMovementInTwoSeconds) {
  struct Case {
    float start;
    float step;
  };
  // Mid-map both ways, and away from either end, where the glide carries the map inward.
  for (const Case& c : {Case{-8 * kScreen, -kStep}, Case{-8 * kScreen, kStep}, Case{-0.5f * kScreen, -kStep},
                        Case{-18.5f * kScreen, kStep}}) {
    gh::ui::ScrollView* map = open();
    ASSERT_NE(map, nullptr);
    map->setInnerContainerPosition({0, c.start});
    const float dragged = c.start + 3 * c.step;
    drag(c.step);
    seconds(1.0f);
    const float halfway = offset();
    EXPECT_GT(std::abs(halfway - dragged), 0.5f * std::abs(c.step)) << "from " << c.start;
    seconds(1.2f);
    EXPECT_NEAR(offset(), dragged + 1.5f * c.step, 0.01f) << "from " << c.start;
  }
}

TEST_F(LevelMap, AGlideStopsOnceItReachesTheFirstOrLastScreen) {
  struct Case {
    float start;
    float step;
    float limit;
  };
  // Each drag ends 10 units short of the limit; the glide would carry the map 45 units on.
  for (const Case& c :
       {Case{-kScreen - 100, kStep, -kScreen}, Case{-18 * kScreen + 100, -kStep, -18 * kScreen}}) {
    gh::ui::ScrollView* map = open();
    ASSERT_NE(map, nullptr);
    map->setInnerContainerPosition({0, c.start});
    drag(c.step);
    seconds(2.2f);
    const float past = (offset() - c.limit) * (c.step > 0 ? 1 : -1);
    EXPECT_GT(past, 0.0f) << "from " << c.start;
    EXPECT_LT(past, 5.0f) << "from " << c.start;
  }
}

TEST_F(LevelMap, TheMapStaysWithinItsOffsets) {
  for (const float start : {-20.0f, -19 * kScreen + 20}) {
    gh::ui::ScrollView* map = open();
    ASSERT_NE(map, nullptr);
    map->setInnerContainerPosition({0, start});
    drag(start > -kScreen ? kStep : -kStep);
    seconds(2.2f);
    EXPECT_LE(offset(), 0.0f);
    EXPECT_GE(offset(), -19 * kScreen);
  }
}

}  // namespace

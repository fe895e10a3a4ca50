#include <gtest/gtest.h>

#include "BoardPicture.h"
#include "games/stars/StarSave.h"
#include "games/stars/screens/StarGameLayer.h"
#include "games/stars/screens/StarHallScene.h"
#include "platform/FileUtils.h"
#include "support/ScreenFixture.h"

namespace {

class StarFlowTest : public ScreenTest {
 protected:
  void SetUp() override {
    gh::FileUtils::instance().setAssetRoot(GAMEHALL_ASSET_DIR);
    ScreenTest::SetUp();
  }
};

// Two presses of "continue" in one moment open the saved game once: the second switch is refused,
// so no second screen is built over a save the first one used up.
TEST_F(StarFlowTest, ADoublePressOpensTheSavedGameOnce) {
  gh::Random random(2);
  gh::StarBoard saved(gh::StarRule::Endless, random);
  ASSERT_TRUE(saved.fillFromLayout(picture({"22", "11"})));
  gh::StarSave::shared().saveGame(1, 40, saved);
  gh::Director::getInstance().runWithScene(StarHallScene::createScene());
  screen::frames(2);
  gh::Node* button = find("Button_continue");
  ASSERT_NE(button, nullptr);
  const gh::Vec2 centre =
      button->convertToWorldSpace({button->getContentSize().width / 2, button->getContentSize().height / 2});
  gh::EventDispatcher& events = gh::Director::getInstance().getEventDispatcher();
  for (int press = 0; press < 2; ++press) {
    events.dispatchTouch(gh::TouchPhase::Began, centre);
    events.dispatchTouch(gh::TouchPhase::Ended, centre);
  }
  screen::frames(3);
  auto* game = dynamic_cast<StarGameLayer*>(find(StarGameLayer::kName));
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(drawing(game->board()), "22\n11\n");
}

}  // namespace

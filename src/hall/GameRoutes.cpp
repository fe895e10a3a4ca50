#include "hall/GameRoutes.h"

#include "games/blocks/screens/ElsfkHallScene.h"
#include "games/rows/screens/turkeyHallScene.h"
#include "games/slide/screens/HallSceneHrd.h"
#include "games/stars/screens/StarHallScene.h"
#include "games/tiles/screens/SelectQuScene.h"
#include "hall/HallScene.h"
#include "hall/StoreLayer.h"
#include "kit/SceneRouter.h"
#include "kit/SharedDialogs.h"
#include "platform/Director.h"
#include "rewards/ClickManage.h"

// One line per game, in the order of the hall's buttons "Button_game_1" ... "Button_game_5". A game
// whose first screen is not in this build keeps an empty route. Then the dialogs games open from above.
void registerGameRoutes() {
  SceneRouter::registerHall(&HallScene::createScene);
  // tiles: the song list
  SceneRouter::registerGame(1, &SelectQuScene::createScene,
                            {&SelectQuScene::picturesShown, "art/tiles.pictures"});
  // stars: the star hall
  SceneRouter::registerGame(2, &StarHallScene::createScene,
                            {&StarHallScene::picturesShown, "art/stars.pictures"});
  // falling blocks: the blocks hall
  SceneRouter::registerGame(3, &ElsfkHallScene::createScene,
                            {&ElsfkHallScene::picturesShown, "art/blocks.pictures"});
  // row sliding: the row hall
  SceneRouter::registerGame(4, &turkeyHallScene::createScene,
                            {&turkeyHallScene::picturesShown, "art/rows.pictures"});
  // sliding puzzle: the puzzle hall
  SceneRouter::registerGame(5, &HallSceneHrd::createScene,
                            {&HallSceneHrd::picturesShown, "art/slide.pictures"});
  SharedDialogs::registerClickAward([] { ClickManage::getInstance()->showClickLayer(); });
  SharedDialogs::registerShop([](int kind) {
    if (gh::Ptr<StoreLayer> shop = StoreLayer::createLayer(kind))
      shop->showOn(gh::Director::getInstance().getRunningScene(), StoreLayer::kZOrder);
  });
}

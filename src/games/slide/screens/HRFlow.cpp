/*
 * Switches between the puzzle's screens. Each step gives up while a switch is running; all but
 * openSizes() also drop the shared game screen before the next scene is opened.
 */
#include "games/slide/screens/HRFlow.h"

#include "games/slide/screens/HRGameScene.h"
#include "games/slide/screens/HRLevel.h"
#include "games/slide/screens/HallSceneHrd.h"
#include "kit/GameToast.h"
#include "kit/SceneRouter.h"
#include "platform/Director.h"

bool HRFlow::switching() { return gh::Director::getInstance().isSwitchingScene(); }

void HRFlow::openSizes() {
  if (!switching()) gh::Director::getInstance().replaceScene(HallSceneHrd::createScene());
}

void HRFlow::openMap() {
  if (switching()) return;
  HRGameScene::clear();
  gh::Director::getInstance().replaceScene(HRLevel::createScene());
}

bool HRFlow::openGame() {
  if (switching()) return false;
  // Must come before createScene(), because getInstance() would otherwise return the existing
  // screen with its old level.
  HRGameScene::clear();
  gh::Ptr<gh::Scene> scene = HRGameScene::createScene();
  if (!scene) {
    GameToast::show(HRGameScene::kDamagedLevel);
    return false;
  }
  gh::Director::getInstance().replaceScene(scene);
  return true;
}

void HRFlow::leave() {
  if (switching()) return;
  HRGameScene::clear();
  SceneRouter::openHall();
}

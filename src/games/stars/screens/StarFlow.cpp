/*
 * Builds the star screens and hands them to the Director through open(). What a new screen reads
 * from the save is written before it is built: startEndless() drops the saved game first, and
 * playLevel() stores its level first.
 */
#include "games/stars/screens/StarFlow.h"

#include <functional>

#include "games/stars/StarSave.h"
#include "games/stars/screens/StarGameLayer.h"
#include "games/stars/screens/StarHallScene.h"
#include "games/stars/screens/StarLevel.h"
#include "games/stars/screens/StarLevelGame.h"
#include "kit/SceneRouter.h"
#include "platform/Director.h"

namespace {

// Takes a factory, not a finished scene, so a refused switch builds nothing. A factory that
// returns null leaves the current screen in place.
void open(const std::function<gh::Ptr<gh::Scene>()>& make, float fadeSeconds = 0) {
  if (StarFlow::switching()) return;
  if (gh::Ptr<gh::Scene> scene = make()) gh::Director::getInstance().replaceScene(scene, fadeSeconds);
}

}  // namespace

bool StarFlow::switching() { return gh::Director::getInstance().isSwitchingScene(); }

void StarFlow::openHall(float fadeSeconds) { open(&StarHallScene::createScene, fadeSeconds); }

void StarFlow::leaveGame() { SceneRouter::openHall(); }

void StarFlow::startEndless() {
  gh::StarSave::shared().forgetSavedGame();
  openEndless();
}

void StarFlow::openEndless() { open(&StarGameLayer::createScene); }

void StarFlow::openMap() { open(&StarLevel::createScene); }

void StarFlow::playLevel(int level) {
  gh::StarSave::shared().setPresentLevel(level);
  open(&StarLevelGame::createScene);
}

void StarFlow::leavePause() {
  if (gh::StarSave::shared().whichPicture() == 2)
    openMap();
  else
    openHall(1.0f);
}

/*
 * Replaces the running scene with the row game's hall or a new game, or stops the music and hands
 * over to the app's hall, and does nothing while a switch is running.
 */
#include "games/rows/screens/turkeyFlow.h"

#include <functional>

#include "games/rows/screens/turkeyGameLayer.h"
#include "games/rows/screens/turkeyHallScene.h"
#include "kit/SceneRouter.h"
#include "platform/Audio.h"
#include "platform/Director.h"

namespace {

void open(const std::function<gh::Ptr<gh::Scene>()>& make) {
  if (turkeyFlow::switching()) return;
  // A null scene, as when the game layer fails to build, leaves the current screen in place.
  if (gh::Ptr<gh::Scene> scene = make()) gh::Director::getInstance().replaceScene(scene);
}

}  // namespace

bool turkeyFlow::switching() { return gh::Director::getInstance().isSwitchingScene(); }

void turkeyFlow::openHall() { open(&turkeyHallScene::createScene); }

void turkeyFlow::openGame() { open(&turkeyGameLayer::createScene); }

void turkeyFlow::leave() {
  if (switching()) return;
  gh::Audio::engine().stopBackgroundMusic();
  SceneRouter::openHall();
}

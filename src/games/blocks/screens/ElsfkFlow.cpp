/*
 * Replaces the running scene with the hall, the map or the game through one shared helper. The
 * helper tests for a running switch before it calls the factory, so a refused request builds
 * nothing, and a factory that gives null leaves the current scene in place. leave() makes the same
 * test but hands over to the app's router.
 */
#include "games/blocks/screens/ElsfkFlow.h"

#include <functional>

#include "games/blocks/screens/ElsfkGamesScence.h"
#include "games/blocks/screens/ElsfkHallScene.h"
#include "games/blocks/screens/ElsfkLevel.h"
#include "kit/SceneRouter.h"
#include "platform/Director.h"

namespace {

bool open(const std::function<gh::Ptr<gh::Scene>()>& make) {
  if (ElsfkFlow::switching()) return false;
  gh::Ptr<gh::Scene> scene = make();
  if (!scene) return false;
  gh::Director::getInstance().replaceScene(scene);
  return true;
}

}  // namespace

bool ElsfkFlow::switching() { return gh::Director::getInstance().isSwitchingScene(); }

bool ElsfkFlow::openHall() { return open(&ElsfkHallScene::createScene); }

bool ElsfkFlow::openMap() { return open(&ElsfkLevel::createScene); }

bool ElsfkFlow::openGame() { return open(&ElsfkGamesScence::createScene); }

bool ElsfkFlow::leave() { return !switching() && SceneRouter::openHall(); }

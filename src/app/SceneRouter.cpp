#include "app/SceneRouter.h"

#include <array>

#include "app/HallScene.h"
#include "platform/Director.h"
#include "platform/Log.h"

namespace {
std::array<SceneRouter::Factory, SceneRouter::kGameCount>& factories() {
  static std::array<SceneRouter::Factory, SceneRouter::kGameCount> table;
  return table;
}
}  // namespace

void SceneRouter::registerGame(int gameIndex, Factory factory) {
  if (gameIndex >= 1 && gameIndex <= kGameCount) factories()[gameIndex - 1] = std::move(factory);
}

bool SceneRouter::openGame(int gameIndex) {
  if (gameIndex < 1 || gameIndex > kGameCount || !factories()[gameIndex - 1]) {
    gh::log("SceneRouter: game %d has no screen in this build", gameIndex);
    return false;
  }
  gh::Ptr<gh::Scene> scene = factories()[gameIndex - 1]();
  if (!scene) return false;
  gh::Director::getInstance().replaceScene(scene);
  return true;
}

void SceneRouter::openHall() {
  if (gh::Ptr<gh::Scene> scene = HallScene::createScene()) gh::Director::getInstance().replaceScene(scene);
}

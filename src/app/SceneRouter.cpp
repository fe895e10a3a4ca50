/*
 * Keeps one table of scene factories and, on request, runs the matching one and hands its scene to
 * the director.
 */
#include "app/SceneRouter.h"

#include <array>

#include "platform/Director.h"
#include "platform/Log.h"

namespace {
struct Routes {
  SceneRouter::Factory hall;
  std::array<SceneRouter::Factory, SceneRouter::kGameCount> games;
};

// Created on first use, so registration works however early it is called.
Routes& routes() {
  static Routes table;
  return table;
}

bool open(const SceneRouter::Factory& factory) {
  gh::Ptr<gh::Scene> scene = factory();
  // A factory that fails leaves the running screen where it is.
  if (!scene) return false;
  gh::Director::getInstance().replaceScene(scene);
  return true;
}
}  // namespace

void SceneRouter::registerHall(Factory factory) { routes().hall = std::move(factory); }

void SceneRouter::registerGame(int gameIndex, Factory factory) {
  // Games count from 1 and slots from 0, so game 5 goes to slot 4. An index outside 1-5 is
  // ignored.
  if (gameIndex >= 1 && gameIndex <= kGameCount) routes().games[gameIndex - 1] = std::move(factory);
}

bool SceneRouter::openGame(int gameIndex) {
  if (gameIndex < 1 || gameIndex > kGameCount || !routes().games[gameIndex - 1]) {
    gh::log("SceneRouter: game %d has no screen in this build", gameIndex);
    return false;
  }
  return open(routes().games[gameIndex - 1]);
}

bool SceneRouter::openHall() {
  if (!routes().hall) {
    gh::log("SceneRouter: no hall is registered");
    return false;
  }
  return open(routes().hall);
}

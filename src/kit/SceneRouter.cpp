/*
 * Keeps a table of scene factories and replaces the running scene with one built on demand. The
 * register calls fill the table; openGame() and openHall() check that a factory is there, switch
 * the texture cache's group and go through open(). A route must be registered before it is opened
 * or preloaded.
 */
#include "kit/SceneRouter.h"

#include <array>
#include <string>

#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"

namespace {
struct Game {
  SceneRouter::Factory factory;
  SceneRouter::Pictures pictures;
};
struct Routes {
  SceneRouter::Factory hall;
  std::array<Game, SceneRouter::kGameCount> games;
};

// Built on first use, so registering works however early it happens.
Routes& routes() {
  static Routes table;
  return table;
}

// The new scene is built first, so a factory that returns null leaves the running one in place.
bool open(const SceneRouter::Factory& factory) {
  gh::Ptr<gh::Scene> scene = factory();
  if (!scene) return false;
  gh::Director::getInstance().replaceScene(scene);
  return true;
}
}  // namespace

void SceneRouter::registerHall(Factory factory) { routes().hall = std::move(factory); }

void SceneRouter::registerGame(int gameIndex, Factory factory, Pictures pictures) {
  // Game 1 sits in slot 0; an index outside 1 to 5 is ignored.
  if (gameIndex >= 1 && gameIndex <= kGameCount)
    routes().games[gameIndex - 1] = Game{std::move(factory), std::move(pictures)};
}

bool SceneRouter::openGame(int gameIndex) {
  if (gameIndex < 1 || gameIndex > kGameCount || !routes().games[gameIndex - 1].factory) {
    gh::log("SceneRouter: game %d has no screen in this build", gameIndex);
    return false;
  }
  const Game& game = routes().games[gameIndex - 1];
  gh::TextureCache& pictures = gh::Director::getInstance().getTextureCache();
  // Set before open(), so the group is in force while the factory builds the scene.
  pictures.setGroup("game " + std::to_string(gameIndex));
  if (!open(game.factory)) return false;
  if (!game.pictures.list.empty())
    pictures.preload(gh::FileUtils::instance().listFromFile(game.pictures.list));
  return true;
}

bool SceneRouter::openHall() {
  if (!routes().hall) {
    gh::log("SceneRouter: no hall is registered");
    return false;
  }
  gh::TextureCache& pictures = gh::Director::getInstance().getTextureCache();
  // Read before setGroup() replaces it, and released only once the hall has taken over: if the
  // hall fails, the game goes on and still needs its pictures.
  const std::string left = pictures.group();
  pictures.setGroup("");
  if (!open(routes().hall)) return false;
  pictures.releaseGroup(left);
  return true;
}

void SceneRouter::preloadFirstScreens() {
  for (const Game& game : routes().games)
    if (game.pictures.firstScreen)
      gh::Director::getInstance().getTextureCache().preload(game.pictures.firstScreen());
}

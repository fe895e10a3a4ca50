/*
 * For the song list and the game, builds the new scene first and replaces the running one only if
 * that worked.
 */
#include "games/tiles/screens/TileFlow.h"

#include "games/tiles/screens/SelectQuScene.h"
#include "games/tiles/screens/TileGameLayer.h"
#include "kit/SceneRouter.h"
#include "platform/Director.h"

bool TileFlow::switching() { return gh::Director::getInstance().isSwitchingScene(); }

void TileFlow::openSongs() {
  if (switching()) return;
  if (gh::Ptr<gh::Scene> list = SelectQuScene::createScene()) gh::Director::getInstance().replaceScene(list);
}

bool TileFlow::openGame(int song) {
  // Answers true although nothing opens: false is kept for a song without a screen, which
  // SelectPropLayer::start logs.
  if (switching()) return true;
  gh::Ptr<gh::Scene> game = TileGameLayer::createSceneForSkin(song);
  if (!game) return false;
  gh::Director::getInstance().replaceScene(game);
  return true;
}

void TileFlow::leave() {
  if (!switching()) SceneRouter::openHall();
}

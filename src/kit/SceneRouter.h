#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/Scene.h"

// Which screen the hall's buttons open, and the way back to the hall. The route table registers each
// game's first screen and the app registers the hall, so nothing here depends on a screen.
//
// A game's pictures are decoded before they show: those of its first screen while the hall runs
// (preloadFirstScreens), the rest of the game's while its first screen runs. They belong to the game
// while it runs and are let go when the player comes back to the hall.
class SceneRouter {
 public:
  using Factory = std::function<gh::Ptr<gh::Scene>()>;
  struct Pictures {
    std::function<std::vector<std::string>()> firstScreen;  // what the game's first screen shows
    std::string list;  // a file that names every picture of the game, one a line
  };
  static constexpr int kGameCount = 5;

  static void registerHall(Factory factory);
  // An empty factory leaves the game without a screen in this build.
  static void registerGame(int gameIndex, Factory factory, Pictures pictures = {});
  // Replaces the running screen by a new one of game 1-5; false when that game has no screen.
  static bool openGame(int gameIndex);
  // Replaces the running screen by a newly built hall; false when none is registered or it fails.
  static bool openHall();
  // Starts decoding each game's first-screen pictures.
  static void preloadFirstScreens();
};

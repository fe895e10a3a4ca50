#pragma once
#include <functional>

#include "platform/Scene.h"

// Which screen the hall's buttons open, and the way back to the hall. The route table registers each
// game's first screen and the app registers the hall, so nothing here depends on a screen.
class SceneRouter {
 public:
  using Factory = std::function<gh::Ptr<gh::Scene>()>;
  static constexpr int kGameCount = 5;

  static void registerHall(Factory factory);
  // An empty factory leaves the game without a screen in this build.
  static void registerGame(int gameIndex, Factory factory);
  // Replaces the running screen by a new one of game 1-5; false when that game has no screen.
  static bool openGame(int gameIndex);
  // Replaces the running screen by a newly built hall; false when none is registered or it fails.
  static bool openHall();
};

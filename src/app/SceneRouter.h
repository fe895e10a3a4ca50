#pragma once
#include <functional>

#include "platform/Scene.h"

// Which screen each hall button opens. Every game registers the factory of its first screen; a
// button whose game is not installed does nothing.
class SceneRouter {
 public:
  using Factory = std::function<gh::Ptr<gh::Scene>()>;
  static constexpr int kGameCount = 5;

  static void registerGame(int gameIndex, Factory factory);
  // Replaces the running screen by a new one of game 1-5; false when that game has no screen.
  static bool openGame(int gameIndex);
  // Replaces the running screen by a newly built hall screen.
  static void openHall();
};

#pragma once
#include <functional>

#include "platform/Director.h"
#include "platform/Scene.h"

// Opens the screen MAKE builds, unless a switch is already on its way: a second press of a button
// in the same moment must not build (and consume the saved game for) a second screen.
inline void openStarScene(const std::function<gh::Ptr<gh::Scene>()>& make, float fadeSeconds = 0) {
  gh::Director& director = gh::Director::getInstance();
  if (director.isSwitchingScene()) return;
  if (gh::Ptr<gh::Scene> scene = make()) director.replaceScene(scene, fadeSeconds);
}

#pragma once

// Which falling-block screen opens which, all in this file. Every switch goes through one guard:
// while a switch is on its way, a second one (a second press in the same moment) is refused, so no
// second screen is built. Each returns whether its screen was built and is on its way.
class ElsfkFlow {
 public:
  static bool switching();
  // The game's own hall.
  static bool openHall();
  // The level map.
  static bool openMap();
  // The game screen, in the mode selectGameType names.
  static bool openGame();
  // The app's hall.
  static bool leave();
};

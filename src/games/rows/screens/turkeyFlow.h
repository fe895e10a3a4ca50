#pragma once

// Which row-game screen opens which, all in this file. Every switch goes through one guard: while
// a switch is on its way, a second one (a second press in the same moment) is refused, so no second
// screen is built.
class turkeyFlow {
 public:
  static bool switching();
  // The row game's own hall.
  static void openHall();
  // A new game.
  static void openGame();
  // The app's hall; this game's music stays here (the hub plays its own, or none).
  static void leave();
};

#pragma once

// Which puzzle screen opens which, all in this file. Every switch goes through one guard: while a
// switch is on its way, a second one (a second press in the same moment) is refused, so no second
// game screen is built over the first.
class HRFlow {
 public:
  static bool switching();
  // The hall of grid sizes.
  static void openSizes();
  // The level map of the chosen size; a game left behind is let go.
  static void openMap();
  // The game at the level to play; false (with a toast) when its level cannot be read.
  static bool openGame();
  // The app's hall: the puzzle is left.
  static void leave();
};

#pragma once

// Which star screen opens which, all in this file. Every switch goes through one guard: while a
// switch is on its way, a second one (a second press of a button in the same moment) is refused,
// so no second screen is built and no saved game is used up twice.
class StarFlow {
 public:
  // True while a switch is on its way: a button's press must do nothing more.
  static bool switching();
  // The star hall (after FADE seconds of fade).
  static void openHall(float fadeSeconds = 0);
  // The app's hall: the star game is left.
  static void leaveGame();
  // A new endless game: the saved one is dropped.
  static void startEndless();
  // The endless game: the saved game if there is one, else the run's level.
  static void openEndless();
  static void openMap();
  // The level game at LEVEL, which becomes the level to play.
  static void playLevel(int level);
  // The pause screen's exit: to the map from the level game, else to the star hall.
  static void leavePause();
};

#pragma once

// Which tile-game screen opens which, all in this file. Every switch goes through one guard: while
// a switch is on its way, a second one (a second press in the same moment) is refused, so no second
// screen is built.
class TileFlow {
 public:
  static bool switching();
  // The song list.
  static void openSongs();
  // The game screen of SONG in the look in use; false when that song has none.
  static bool openGame(int song);
  // The app's hall.
  static void leave();
};

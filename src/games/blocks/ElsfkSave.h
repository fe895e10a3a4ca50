#pragma once
#include <string>

#include "platform/SettingsStore.h"

namespace gh {

// What the falling-block game's screens store (ElsfkKeys.h), written here only: the classic
// bests, the level reached and each level's stars, the saved endgame run, the music switch and the
// first timed game's rules. Each write is flushed at once, as the game always did.
class ElsfkSave {
 public:
  explicit ElsfkSave(SettingsStore& store) : store_(store) {}
  static ElsfkSave shared() { return ElsfkSave(SettingsStore::instance()); }

  static std::string starsKey(int level);

  // Writes what was set before (the board's memory, the props) to disk.
  void flush();
  // The classic bests grow: the rows cleared (a missing value counts as 1) and the points.
  void keepClassicRows(int rows);
  void keepClassicBest(int points);
  // The most stars LEVEL was cleared with; never fewer.
  void keepLevelStars(int level, int stars);
  void setHighestOpenLevel(int level);
  void setPresentLevel(int level);
  // The endgame run to continue from the hall, or none.
  void saveEndgame(int level, int score);
  void dropEndgame();
  void setMusic(bool on);
  // True the first time only: the timed game then shows its rules.
  bool takeFirstTimedGame();

 private:
  void setInt(const char* key, int value);

  SettingsStore& store_;
};

}  // namespace gh

#pragma once
#include <optional>
#include <string>

#include "games/stars/StarLayouts.h"
#include "platform/SettingsStore.h"

namespace gh {

class StarBoard;

// Everything the star game keeps in the settings store, under its keys (StarKeys.h), read and
// written here only. A save that writes several keys flushes as it always has, so what is on disk
// after each step stays what it was.
class StarSave {
 public:
  explicit StarSave(SettingsStore& store) : store_(store) {}
  // The save in the process-wide store.
  static StarSave shared() { return StarSave(SettingsStore::instance()); }

  // The saved endless game: "isArchive" marks it; "level", "grade" and a value per cell hold it.
  bool hasSavedGame() const;
  void forgetSavedGame();
  // The saved level (1 or more) and score (0 or more); none when missing or unreadable.
  std::optional<int> savedLevel() const;
  std::optional<int> savedGrade() const;
  // True once when the game was left between two levels ("win_back"): the mark is cleared, and a
  // fresh board of the saved level is played instead of the cells.
  bool takeLeftBetweenLevels();
  // The saved cells as a layout; none (with a log line) when any cell is missing or unreadable.
  std::optional<StarLayout> savedBoard() const;
  // The pause screen's save: level, score and every cell, marked as a saved game.
  void saveGame(int level, int grade, const StarBoard& board);
  // Leaving between levels: the next level and the score, marked as a saved game left there.
  void saveBetweenLevels(int level, int grade);
  // The score the level on screen began with, which a revive returns to.
  int levelStartGrade() const;
  void setLevelStartGrade(int grade);

  // Whether the new player's props were given ("is_new_player"); gives EACH of every prop once.
  void grantNewPlayerProps(int each);

  // The sound switches ("yx_isSelect" effects, "yy_isSelect" music; non-zero is off).
  bool effectsOff() const;
  bool musicOff() const;
  void setMusicOff(bool off);
  // Which game screen is open: 1 the endless game, 2 the level game.
  int whichPicture() const;
  void setWhichPicture(int which);
  // The locked-level notice's mark ("wenxin_tips"): 1 when a locked level's button showed it.
  bool lockedLevelTapped() const;
  void setLockedLevelTapped(bool tapped);

  // The level game: the highest open level, the level to play and each cleared level's score.
  // The hall counts a missing or damaged highest level as 1, and stores that.
  int openLevelsForHall();
  // The map's highest open level, 1 ... LEVELS.
  int openLevels(int levels) const;
  int presentLevel(int fallback) const;
  void setPresentLevel(int level);
  int levelGrade(int level) const;
  // Level LEVEL cleared with GRADE: its score, the next level to play and the highest open level.
  void recordClearedLevel(int level, int grade);
  // The player figure on the map ("player_selected").
  bool playerIsWoman() const;

 private:
  std::optional<int> storedInt(const std::string& key) const;
  void setInt(const char* key, int value);
  void setBool(const char* key, bool value);

  SettingsStore& store_;
};

}  // namespace gh

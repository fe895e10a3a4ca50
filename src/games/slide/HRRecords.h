#pragma once
#include <string>

namespace gh {

class SettingsStore;

// What the puzzle stores, read and written here only: the records by grid size word ("three" ...
// "ten") and level: "<word>_<L>_level_time" (last solve, seconds), "<word>_<L>_min_time" (best,
// 0 = none) and "_<word>_maxlel_" (highest open level); the size chosen in the hall
// ("hr_which_game") and the level to play ("at_present_level"). Sizes outside 3 ... 10 and levels
// outside 1 ... 100 are refused: keys come back empty, reads and writes return -1 and touch nothing.
class HRRecords {
 public:
  explicit HRRecords(SettingsStore& store) : store_(store) {}

  static std::string sizeWord(int n);
  static std::string levelTimeKey(int n, int level);
  static std::string minTimeKey(int n, int level);
  static std::string maxLevelKey(int n);

  // The stored best time of a level, 0 when it was never solved.
  int bestTime(int n, int level) const;
  // The highest open level of a size; a size never played (or a value below 1) has level 1 open.
  // Once level 100 is solved this is 101.
  int highestOpenLevel(int n) const;

  // A solve in `seconds`: stores the last time, then the best time, which is `bestAtOpen` (the
  // best time read when the level was opened) unless that is 0 or slower. Returns the best time.
  int udMintime(int n, int level, int seconds, int bestAtOpen);
  // Opens the level after `solvedLevel`: the open-level key never decreases. Returns its value.
  int openNextLevel(int n, int solvedLevel);

  // The grid size chosen in the hall (3 when none was).
  int chosenSize() const;
  void chooseSize(int n);
  // The level to play (1 when none was chosen).
  int presentLevel() const;
  void setPresentLevel(int level);
  // After a solve of LEVEL: the next level is the one to play (none follows the last), and what
  // the solve stored is flushed.
  void playNextAfterSolve(int level);

 private:
  static bool isValid(int n, int level);
  SettingsStore& store_;
};

}  // namespace gh

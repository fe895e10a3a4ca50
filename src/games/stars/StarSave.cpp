/*
 * Keeps the star game's progress as separate settings keys and turns them back into usable values.
 * The saved endless game is read through storedInt(), so a damaged level, score or cell comes back
 * as nothing instead of as a wrong number. Switches and counters are read straight from the store
 * with a default for a missing key. Single writes go through setInt() and setBool(), which flush
 * at once; saveGame() batches its keys and lets the closing setBool() flush them. The isArchive
 * mark is written after the level and score it vouches for.
 */
#include "games/stars/StarSave.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "games/stars/StarBoard.h"
#include "games/stars/StarColor.h"
#include "games/stars/StarKeys.h"
#include "platform/Log.h"
#include "services/KeyFormat.h"
#include "services/SharedKeys.h"
#include "services/StoredNumber.h"
#include "services/Wallet.h"

namespace gh {
namespace {

// Both savedBoard() and saveGame() build their keys here, which keeps the column-then-row order
// the same on both sides. snprintf cuts a key that would not fit in 32 bytes, so a longer format
// needs a larger buffer.
std::string cellKey(int column, int row) {
  char key[32];
  std::snprintf(key, sizeof key, keys::stars::kCellFormat, column, row);
  return key;
}

std::string levelGradeKey(int level) { return numberedKey(keys::stars::kLevelGradeFormat, level); }

}  // namespace

// A stored whole number, or nothing when the key is missing or its text is not one.
std::optional<int> StarSave::storedInt(const std::string& key) const {
  const std::optional<std::string> text = store_.rawValue(key);
  // Empty text must be caught here: strtol would convert nothing, leave end on the closing zero
  // and so pass for a valid 0.
  if (!text || text->empty()) return std::nullopt;
  // strtol sets errno on overflow but does not clear it on success, so an old error would
  // otherwise refuse a good number.
  errno = 0;
  char* end = nullptr;
  const long value = std::strtol(text->c_str(), &end, 10);
  // "12x" stops at the x and is refused. Where long has 64 bits, 3000000000 parses without an
  // error, so the int range is checked as well.
  if (errno != 0 || *end != '\0' || value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int>(value);
}

void StarSave::setInt(const char* key, int value) {
  store_.setInt(key, value);
  store_.flush();
}

void StarSave::setBool(const char* key, bool value) {
  store_.setBool(key, value);
  store_.flush();
}

bool StarSave::hasSavedGame() const { return store_.getBool(keys::stars::kIsArchive, false); }

void StarSave::forgetSavedGame() { setBool(keys::stars::kIsArchive, false); }

std::optional<int> StarSave::savedLevel() const {
  const std::optional<int> level = storedInt(keys::stars::kLevel);
  if (level && *level >= 1) return level;
  return std::nullopt;
}

std::optional<int> StarSave::savedGrade() const {
  const std::optional<int> grade = storedInt(keys::stars::kGrade);
  if (grade && *grade >= 0 && *grade <= kMostStored) return grade;
  return std::nullopt;
}

// A second call returns false, because the first one clears the mark. The clearing goes directly
// to the store, without the flush that setBool() would add.
bool StarSave::takeLeftBetweenLevels() {
  if (!store_.getBool(keys::stars::kWinBack, false)) return false;
  store_.setBool(keys::stars::kWinBack, false);
  return true;
}

std::optional<StarLayout> StarSave::savedBoard() const {
  StarLayout layout{};
  for (int column = 0; column < StarBoard::kColumns; ++column)
    for (int row = 0; row < StarBoard::kRows; ++row) {
      const std::string key = cellKey(column, row);
      const std::optional<int> value = storedInt(key);
      // Two stored values stand for an empty cell, and both become kLayoutEmpty in the layout.
      const bool empty = value && (*value == -1 || *value == StarBoard::kLayoutEmpty);
      if (!value || (!empty && !StarColor::isValid(*value))) {
        log("StarSave refused the saved board: %s is \"%s\"", key.c_str(),
            store_.rawValue(key).value_or("<missing>").c_str());
        // One bad cell refuses the whole board, so a caller never gets a partly filled layout.
        return std::nullopt;
      }
      // Cells lie column by column: with ten rows, column 2 row 3 is entry 23.
      layout[column * StarBoard::kRows + row] = empty ? StarBoard::kLayoutEmpty : *value;
    }
  return layout;
}

void StarSave::saveGame(int level, int grade, const StarBoard& board) {
  store_.setInt(keys::stars::kLevel, level);
  store_.setInt(keys::stars::kGrade, grade);
  for (int column = 0; column < StarBoard::kColumns; ++column)
    for (int row = 0; row < StarBoard::kRows; ++row)
      store_.setInt(cellKey(column, row), board.colorAt(column, row));
  // The mark goes last, once the level, score and cells are in the store, and its flush serves
  // them all.
  setBool(keys::stars::kIsArchive, true);
}

// The cells are not touched, so any in the store belong to an earlier save; win_back tells the
// reader to pass them over.
void StarSave::saveBetweenLevels(int level, int grade) {
  setInt(keys::stars::kLevel, level);
  setInt(keys::stars::kGrade, grade);
  setBool(keys::stars::kIsArchive, true);
  setBool(keys::stars::kWinBack, true);
}

int StarSave::levelStartGrade() const {
  return readStoredInt(store_, keys::stars::kEnterLevelGrade, 0, kMostStored, 0);
}

void StarSave::setLevelStartGrade(int grade) { setInt(keys::stars::kEnterLevelGrade, grade); }

void StarSave::grantNewPlayerProps(int each) {
  // The flag reads the other way round from its name: true means the props have been handed out.
  if (store_.getBool(keys::stars::kIsNewPlayer, false)) return;
  Wallet wallet(store_);
  // Lives until the function returns, so the flag below is set before this object is destroyed.
  const Wallet::Change change(wallet);
  for (const char* key : {keys::stars::kBombs, keys::stars::kOneRecolours, keys::stars::kAllRecolours})
    wallet.stock(key, each);
  store_.setBool(keys::stars::kIsNewPlayer, true);
}

bool StarSave::effectsOff() const { return store_.getInt(keys::stars::kEffectsOff, 0) != 0; }

bool StarSave::musicOff() const { return store_.getInt(keys::stars::kMusicOff, 0) != 0; }

void StarSave::setMusicOff(bool off) { setInt(keys::stars::kMusicOff, off ? 1 : 0); }

int StarSave::whichPicture() const { return store_.getInt(keys::stars::kWhichPicture, 1); }

void StarSave::setWhichPicture(int which) { setInt(keys::stars::kWhichPicture, which); }

bool StarSave::lockedLevelTapped() const { return store_.getInt(keys::stars::kWenxinTips, 0) == 1; }

void StarSave::setLockedLevelTapped(bool tapped) { setInt(keys::stars::kWenxinTips, tapped ? 1 : 0); }

int StarSave::openLevelsForHall() {
  // The default of 0 sends a missing key down the same path as a damaged one: 1 is stored and
  // returned.
  const int open = store_.getInt(keys::stars::kMaxLevel, 0);
  if (open >= 1) return open;
  setInt(keys::stars::kMaxLevel, 1);
  return 1;
}

// Limits the answer without changing the store: with 30 levels, a stored 40 gives 30 and a stored
// -3 gives 1. LEVELS must be at least 1, since std::clamp needs its low end not above its high
// end.
int StarSave::openLevels(int levels) const {
  return std::clamp(store_.getInt(keys::stars::kMaxLevel, 1), 1, levels);
}

int StarSave::presentLevel(int fallback) const { return store_.getInt(keys::kAtPresentLevel, fallback); }

void StarSave::setPresentLevel(int level) { setInt(keys::kAtPresentLevel, level); }

int StarSave::levelGrade(int level) const {
  return readStoredInt(store_, levelGradeKey(level), 0, kMostStored, 0);
}

// Replaying an old level does not close later ones: with 9 open, clearing level 3 replaces its
// score and makes 4 the level to play, while 9 stays. Clearing level 9 opens 10.
void StarSave::recordClearedLevel(int level, int grade) {
  setInt(levelGradeKey(level).c_str(), grade);
  setPresentLevel(level + 1);
  setInt(keys::stars::kMaxLevel, std::max(store_.getInt(keys::stars::kMaxLevel, 1), level + 1));
}

bool StarSave::playerIsWoman() const { return store_.getBool(keys::stars::kPlayerSelected, false); }

}  // namespace gh

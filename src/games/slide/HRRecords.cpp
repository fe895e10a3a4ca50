/*
 * Stores the puzzle's times, open levels and current choices under keys built from the grid size
 * and level. Per-level records are guarded by isValid, and a refused request returns -1 without
 * reaching the store. The chosen size and present level are stored and returned unchecked, so
 * their range is left to the callers. Each writing method flushes before it returns.
 */
#include "games/slide/HRRecords.h"

#include <algorithm>
#include <array>

#include "games/slide/HRGrid.h"
#include "games/slide/HRKeys.h"
#include "games/slide/HRLevelReader.h"
#include "platform/SettingsStore.h"
#include "services/SharedKeys.h"
#include "services/StoredNumber.h"

namespace gh {

namespace {
constexpr std::array<const char*, 8> kSizeWords = {"three", "four",  "five", "six",
                                                   "seven", "eight", "nine", "ten"};
}  // namespace

bool HRRecords::isValid(int n, int level) {
  return HRGrid::isValidSize(n) && level >= 1 && level <= HRLevelReader::kLevelCount;
}

std::string HRRecords::sizeWord(int n) {
  // Size 3 takes entry 0, so the word list must stay in size order and cover the whole valid
  // range.
  return HRGrid::isValidSize(n) ? kSizeWords[n - HRGrid::kMinSize] : "";
}

std::string HRRecords::levelTimeKey(int n, int level) {
  return isValid(n, level) ? sizeWord(n) + "_" + std::to_string(level) + keys::slide::kLevelTimeSuffix : "";
}

std::string HRRecords::minTimeKey(int n, int level) {
  return isValid(n, level) ? sizeWord(n) + "_" + std::to_string(level) + keys::slide::kMinTimeSuffix : "";
}

std::string HRRecords::maxLevelKey(int n) {
  return HRGrid::isValidSize(n) ? "_" + sizeWord(n) + keys::slide::kMaxLevelSuffix : "";
}

int HRRecords::bestTime(int n, int level) const {
  return isValid(n, level) ? readStoredInt(store_, minTimeKey(n, level), 0, kMostStored, 0) : -1;
}

int HRRecords::highestOpenLevel(int n) const {
  // Up to one past the last level: every level solved.
  return HRGrid::isValidSize(n) ? readStoredInt(store_, maxLevelKey(n), 1, HRLevelReader::kLevelCount + 1, 1)
                                : -1;
}

// The latest time is stored even when it is no record. The best is judged against bestAtOpen, not
// the store, with 0 meaning none yet: 0 and 42 give 42, 42 and 50 keep 42, 42 and 30 give 30.
int HRRecords::udMintime(int n, int level, int seconds, int bestAtOpen) {
  if (!isValid(n, level)) return -1;
  store_.setInt(levelTimeKey(n, level), seconds);
  store_.flush();
  const int best = (bestAtOpen == 0 || bestAtOpen > seconds) ? seconds : bestAtOpen;
  store_.setInt(minTimeKey(n, level), best);
  store_.flush();
  return best;
}

int HRRecords::openNextLevel(int n, int solvedLevel) {
  if (!isValid(n, solvedLevel)) return -1;
  const std::string key = maxLevelKey(n);
  // The maximum keeps a replay from closing levels: solving 3 with 10 open leaves 10. Solving
  // level 100 stores 101, the upper bound highestOpenLevel reads with.
  const int open = std::max(store_.getInt(key, 0), solvedLevel + 1);
  store_.setInt(key, open);
  store_.flush();
  return open;
}

int HRRecords::chosenSize() const { return store_.getInt(keys::slide::kWhichGame, HRGrid::kMinSize); }

void HRRecords::chooseSize(int n) {
  store_.setInt(keys::slide::kWhichGame, n);
  store_.flush();
}

int HRRecords::presentLevel() const { return store_.getInt(keys::kAtPresentLevel, 1); }

void HRRecords::setPresentLevel(int level) {
  store_.setInt(keys::kAtPresentLevel, level);
  store_.flush();
}

void HRRecords::playNextAfterSolve(int level) {
  // After the last level the present level stays as it was.
  if (level < HRLevelReader::kLevelCount) store_.setInt(keys::kAtPresentLevel, level + 1);
  store_.flush();
}

}  // namespace gh

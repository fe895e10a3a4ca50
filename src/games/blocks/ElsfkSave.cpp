/*
 * Writes the game's progress and switches to the settings store and flushes after each change, so
 * no write waits for a later call to reach disk.
 */
#include "games/blocks/ElsfkSave.h"

#include "games/blocks/ElsfkKeys.h"
#include "services/KeyFormat.h"
#include "services/StoredNumber.h"
#include "services/Wallet.h"

namespace gh {
namespace bk = keys::blocks;

std::string ElsfkSave::starsKey(int level) { return numberedKey(bk::kLevelStarsFormat, level); }

void ElsfkSave::setInt(const char* key, int value) {
  store_.setInt(key, value);
  store_.flush();
}

void ElsfkSave::flush() { store_.flush(); }

void ElsfkSave::keepClassicRows(int rows) {
  if (rows > readStoredInt(store_, bk::kJindianTotal, 0, Wallet::kMost, 1)) setInt(bk::kJindianTotal, rows);
}

void ElsfkSave::keepClassicBest(int points) { setInt(bk::kHistoryMaxPoint, points); }

void ElsfkSave::keepLevelStars(int level, int stars) {
  const std::string key = starsKey(level);
  // A missing key reads as 0, so zero stars never create one; with 2 stored, 2 returns here and 3
  // is written.
  if (store_.getInt(key, 0) >= stars) return;
  setInt(key.c_str(), stars);
}

void ElsfkSave::setHighestOpenLevel(int level) { setInt(bk::kMaxLevel, level); }

void ElsfkSave::setPresentLevel(int level) { setInt(bk::kAtPresentLevel, level); }

// One flush covers all three values, so the flag goes out together with its level and score.
void ElsfkSave::saveEndgame(int level, int score) {
  store_.setInt(bk::kCanjuLevel, level);
  store_.setInt(bk::kCanjuScore, score);
  store_.setBool(bk::kCanjuCundan, true);
  store_.flush();
}

// Only the flag changes; the level and score stay stored, so a reader must check the flag first.
void ElsfkSave::dropEndgame() {
  store_.setBool(bk::kCanjuCundan, false);
  store_.flush();
}

void ElsfkSave::setMusic(bool on) { setInt(bk::kSetMusic, on ? 1 : 0); }

bool ElsfkSave::takeFirstTimedGame() {
  if (store_.getBool(bk::kIsMandaFrist, false)) return false;
  store_.setBool(bk::kIsMandaFrist, true);
  store_.flush();
  return true;
}

}  // namespace gh

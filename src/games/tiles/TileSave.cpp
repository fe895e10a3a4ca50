/*
 * Builds settings keys from a song number and a format, and keeps results, purchases and the free
 * revive count under them. The object holds just a reference to the store, so short-lived copies
 * work on the same data. Results and revive counts are flushed right after they are written.
 */
#include "games/tiles/TileSave.h"

#include "games/tiles/TileKeys.h"
#include "services/KeyFormat.h"
#include "services/SharedKeys.h"
#include "services/StoredNumber.h"
#include "services/Wallet.h"

namespace gh {

std::string TileSave::numbered(const char* format, int n) { return numberedKey(format, n); }

void TileSave::recordSong(int song, int score, int stars, int completePercent) {
  const struct {
    const char* format;
    int value;
  } bests[] = {{keys::tiles::kMusicScoreFormat, score},
               {keys::tiles::kMusicStarFormat, stars},
               {keys::tiles::kMaxCompleteFormat, completePercent}};
  for (const auto& best : bests) {
    const std::string key = numbered(best.format, song);
    // A missing key reads as 0, so a result of 0 writes nothing. With 2 stars stored, a game with
    // 1 leaves the 2 and a game with 3 replaces it.
    if (store_.getInt(key, 0) < best.value) store_.setInt(key, best.value);
  }
  store_.flush();
}

bool TileSave::bought(int song) const {
  return store_.getBool(numbered(keys::tiles::kBuyMusicFormat, song), false);
}

bool TileSave::buySong(int song, int price) {
  Wallet wallet(store_);
  const Wallet::Change change(wallet);
  // Spending comes first and decides: a refusal returns before the song is marked as bought.
  if (!wallet.spend(keys::kNotes, price)) return false;
  store_.setBool(numbered(keys::tiles::kBuyMusicFormat, song), true);
  return true;
}

int TileSave::freeRevives() const { return store_.getInt(keys::tiles::kFreeRevives, 0); }

void TileSave::takeFreeRevive() {
  store_.setInt(keys::tiles::kFreeRevives,
                addBounded(readStoredInt(store_, keys::tiles::kFreeRevives, 0, kMostStored, 0), 1));
  store_.flush();
}

void TileSave::restartFreeRevives() {
  store_.setInt(keys::tiles::kFreeRevives, 0);
  store_.flush();
}

}  // namespace gh

#pragma once
#include <string>

#include "platform/SettingsStore.h"

namespace gh {

// What the tile game stores (TileKeys.h), read and written here only: each song's best score, stars
// and completion, the songs bought, and the free revives taken today. The notes that pay are the
// wallet's.
class TileSave {
 public:
  explicit TileSave(SettingsStore& store) : store_(store) {}
  static TileSave shared() { return TileSave(SettingsStore::instance()); }

  static std::string numbered(const char* format, int n);

  // A finished game of SONG: each of its bests grows to what this game reached, never shrinks.
  void recordSong(int song, int score, int stars, int completePercent);

  bool bought(int song) const;
  // Buys SONG for PRICE notes; false, and nothing changes, when too few are held.
  bool buySong(int song, int price);

  // The free revives taken (read bounded), one more, and the count started again on a new day.
  int freeRevives() const;
  void takeFreeRevive();
  void restartFreeRevives();

 private:
  SettingsStore& store_;
};

}  // namespace gh

#pragma once
#include <vector>

#include "games/tiles/BlockData.h"

namespace gh {

// The song table of the tile game: one record per song (index 0 = song 1) with the song's
// entries and the time one row takes to scroll by.
class BlockManage {
 public:
  static constexpr int kSongCount = 20;

  struct Record {
    std::vector<int> numbers;
    std::vector<bool> isLongs;
    float secondsPerRow = 0;
  };

  // Built once, on first use: it brings the level database into the writable folder (see
  // DateBaseLevel::copyResource) and takes its songs, so no caller has to do that first.
  static BlockManage& getInstance();

  // Songs beyond the list given (or all of them, for an empty list) are empty.
  explicit BlockManage(const std::vector<std::vector<BlockData>>& songs);

  // The fixed scrolling time of song 1-20; 0 for any other number.
  static float secondsPerRowOf(int song);
  // The record of song index + 1, or nothing outside 0-19.
  const Record* record(int index) const;

 private:
  std::vector<Record> records_;
};

}  // namespace gh

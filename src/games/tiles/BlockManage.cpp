/*
 * Joins the song entries read from the level database with a fixed table of row times, giving one
 * record per song. The table is filled in the constructor and only read afterwards, so pointers
 * from record() stay good as long as the table does.
 */
#include "games/tiles/BlockManage.h"

#include <array>

#include "games/tiles/DateBaseLevel.h"

namespace gh {
namespace {
constexpr std::array<float, BlockManage::kSongCount> kSecondsPerRow = {
    0.48235294f, 0.48969072f, 0.30901289f, 0.29844961f, 0.19917013f, 0.22979797f, 0.22807017f,
    0.33255813f, 0.2486631f,  0.24285714f, 0.20601852f, 0.21040724f, 0.22485207f, 0.22797927f,
    0.33203125f, 0.2888889f,  0.23770492f, 0.27586207f, 0.27586207f, 0.20516717f};
}  // namespace

BlockManage& BlockManage::getInstance() {
  static BlockManage table = [] {
    DateBaseLevel& database = DateBaseLevel::getInstance();
    // Has to precede songs(), since this call loads them. Its result is not checked: a song that
    // could not be read has an empty record.
    database.copyResource();
    return BlockManage(database.songs());
  }();
  return table;
}

BlockManage::BlockManage(const std::vector<std::vector<BlockData>>& songs) : records_(kSongCount) {
  for (int index = 0; index < kSongCount; ++index) {
    Record& record = records_[static_cast<size_t>(index)];
    record.secondsPerRow = kSecondsPerRow[static_cast<size_t>(index)];
    // Skips only the entries; the row time above is already set.
    if (static_cast<size_t>(index) >= songs.size()) continue;
    for (const BlockData& entry : songs[static_cast<size_t>(index)]) {
      record.numbers.push_back(entry.number);
      record.isLongs.push_back(entry.isLong);
    }
  }
}

float BlockManage::secondsPerRowOf(int song) {
  if (song < 1 || song > kSongCount) return 0;
  // Songs count from 1 and the table from 0, so song 20 reads entry 19.
  return kSecondsPerRow[static_cast<size_t>(song - 1)];
}

const BlockManage::Record* BlockManage::record(int index) const {
  if (index < 0 || index >= kSongCount) return nullptr;
  return &records_[static_cast<size_t>(index)];
}

}  // namespace gh

#pragma once
#include <optional>
#include <string>
#include <vector>

#include "games/tiles/BlockData.h"

struct sqlite3;

namespace gh {

// The tile game's song database "levelInfo.db": shipped with the assets, copied into the writable
// folder on first use, one table "music_%d" per song. The file is opened for each table read and
// closed after it. The song tool stamps each build in "PRAGMA user_version"; a copy whose stamp
// differs from the shipped one is replaced.
class DateBaseLevel {
 public:
  static constexpr int kSongCount = 20;
  static constexpr const char* kFileName = "levelInfo.db";

  // The process-wide database, with the assets and the writable folder of FileUtils.
  static DateBaseLevel& getInstance();
  // A database over explicit folders (tools and tests).
  DateBaseLevel(std::string assetDir, std::string writableDir);
  ~DateBaseLevel();
  DateBaseLevel(const DateBaseLevel&) = delete;
  DateBaseLevel& operator=(const DateBaseLevel&) = delete;

  // Opens "levelInfo.db" in the writable folder (read-only, never creating it); true when open.
  bool OpenDB();
  // True when it was open and is now closed.
  bool CloseDB();
  bool isOpen() const { return db_ != nullptr; }
  // Whether the writable folder holds the file.
  bool isFileExist(const std::string& name) const;
  // Appends the table's entries to out, in the table's natural order; false (out unchanged) when
  // the database cannot be opened or the table cannot be read.
  bool GetLevelInfo(const std::string& table, std::vector<BlockData>& out);
  // Reloads all 20 songs; a song whose table fails stays empty. True when every table was read.
  bool GetAllLevelInfo();
  // Copies the asset file into the writable folder (replacing it whole) and reloads.
  bool copyData(const std::string& name);
  // Makes sure the database is in the writable folder and carries the shipped stamp, then loads it.
  bool copyResource();
  // The "PRAGMA user_version" of a database file; nothing when it cannot be read.
  static std::optional<int> stampOf(const std::string& path);

  // Always exactly 20 lists (index 0 = "music_1"), empty until loaded.
  const std::vector<std::vector<BlockData>>& songs() const { return songs_; }

 private:
  DateBaseLevel();
  std::string writableDir() const;
  std::string assetPath(const std::string& name) const;
  bool copyIsStale() const;

  bool useFileUtils_ = false;
  std::string assetDir_;
  std::string writableDir_;
  sqlite3* db_ = nullptr;
  std::vector<std::vector<BlockData>> songs_;
};

}  // namespace gh

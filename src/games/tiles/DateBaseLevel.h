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
// differs from the shipped one is replaced, and so is one that cannot be read. A database with
// anything but the 20 song tables (a view, say, which could run without end) is never copied nor
// read. When no copy can be written (a full disk), the songs are read from the shipped file.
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

  // Opens the songs' file, read-only, never creating it: the copy in the writable folder, or the
  // shipped file when no copy could be made. True when open.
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
  // Copies the asset file into the writable folder (replacing it whole) and reloads; when the copy
  // cannot be made, reloads from the shipped file.
  bool copyData(const std::string& name);
  // Makes sure a readable copy with the shipped stamp is in the writable folder (copying it again
  // once when a read of it fails), then loads it.
  bool copyResource();
  // The "PRAGMA user_version" of a database file; nothing when it cannot be read.
  static std::optional<int> stampOf(const std::string& path);
  // Whether the file holds exactly the 20 song tables and nothing else.
  static bool holdsSongTablesOnly(const std::string& path);

  // Always exactly 20 lists (index 0 = "music_1"), empty until loaded.
  const std::vector<std::vector<BlockData>>& songs() const { return songs_; }

 private:
  DateBaseLevel();
  std::string writableDir() const;
  std::string assetPath(const std::string& name) const;
  bool copyIsStale() const;
  // Writes the asset beside the copy, checks it and puts it in place; false when nothing changed.
  bool writeCopy(const std::string& name);
  std::string sourcePath() const;

  bool useFileUtils_ = false;
  std::string assetDir_;
  std::string writableDir_;
  sqlite3* db_ = nullptr;
  bool readShipped_ = false;
  std::vector<std::vector<BlockData>> songs_;
};

}  // namespace gh

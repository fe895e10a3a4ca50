/*
 * Keeps a checked copy of the shipped song database in the writable folder and loads its 20 tables
 * into songs_. copyResource decides whether the present copy may stay; otherwise copyData has
 * writeCopy replace it and, when that reports failure, may turn reading over to the shipped file
 * through readShipped_. GetAllLevelInfo then reads table after table with GetLevelInfo, which
 * opens the file that sourcePath names and closes it again. The checks stampOf and
 * holdsSongTablesOnly use connections of their own and leave db_ alone.
 */
#include "games/tiles/DateBaseLevel.h"

#include <sqlite3.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "platform/FileUtils.h"
#include "platform/Log.h"

namespace gh {
namespace {

std::string withSlash(std::string dir) {
  // An empty folder stays empty: a slash alone would point at the root of the file system.
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

int clampedInt(long long value) {
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

// A value read as decimal text, the way the C library reads it (leading blanks, a sign, digits up
// to the first other character); no digits, or no value at all, reads as 0. Out-of-range values
// are clamped. Integers are taken directly: their text would read back the same.
int decimalValue(sqlite3_stmt* statement, int column) {
  if (sqlite3_column_type(statement, column) == SQLITE_INTEGER) {
    return clampedInt(sqlite3_column_int64(statement, column));
  }
  const unsigned char* text = sqlite3_column_text(statement, column);
  if (!text) return 0;
  return clampedInt(std::strtoll(reinterpret_cast<const char*>(text), nullptr, 10));
}

// The table name as an SQL identifier, so that no name can change what the query does.
std::string quotedIdentifier(const std::string& name) {
  std::string quoted = "\"";
  for (char c : name) {
    // Inside an identifier a quote is written twice: a"b becomes "a""b".
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

bool isSongTableName(const std::string& name) {
  for (int song = 1; song <= DateBaseLevel::kSongCount; ++song)
    if (name == "music_" + std::to_string(song)) return true;
  return false;
}

// Writes the whole content to a new file; a failed write leaves nothing behind.
bool writeNewFile(const std::string& path, const std::string& content) {
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    // Without the flush a full disk might show only when the stream is destroyed, after its state
    // was tested.
    out.flush();
    if (out) return true;
  }
  std::remove(path.c_str());
  return false;
}

}  // namespace

DateBaseLevel& DateBaseLevel::getInstance() {
  static DateBaseLevel database;
  return database;
}

DateBaseLevel::DateBaseLevel() : useFileUtils_(true), songs_(kSongCount) {}

DateBaseLevel::DateBaseLevel(std::string assetDir, std::string writableDir)
    : assetDir_(withSlash(std::move(assetDir))),
      writableDir_(withSlash(std::move(writableDir))),
      songs_(kSongCount) {}

DateBaseLevel::~DateBaseLevel() { CloseDB(); }

std::string DateBaseLevel::writableDir() const {
  return useFileUtils_ ? FileUtils::instance().writablePath() : writableDir_;
}

std::string DateBaseLevel::assetPath(const std::string& name) const {
  return useFileUtils_ ? FileUtils::instance().fullPathForFilename(name) : assetDir_ + name;
}

std::string DateBaseLevel::sourcePath() const {
  return readShipped_ ? assetPath(kFileName) : writableDir() + kFileName;
}

bool DateBaseLevel::OpenDB() {
  if (db_) return true;
  const std::string path = sourcePath();
  // Read-only without the create flag makes a missing file an error instead of a new empty
  // database. NOMUTEX leaves out SQLite's own lock for the connection, so two threads must not use
  // it at once.
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    gh::log("DateBaseLevel::OpenDB cannot open %s: %s", path.c_str(),
            db_ ? sqlite3_errmsg(db_) : "no memory");
    sqlite3_close(db_);
    db_ = nullptr;
    return false;
  }
  return true;
}

bool DateBaseLevel::CloseDB() {
  if (!db_) return false;
  sqlite3_close(db_);
  db_ = nullptr;
  return true;
}

bool DateBaseLevel::isFileExist(const std::string& name) const {
  std::error_code error;
  return std::filesystem::is_regular_file(writableDir() + name, error);
}

bool DateBaseLevel::GetLevelInfo(const std::string& table, std::vector<BlockData>& out) {
  if (!OpenDB()) {
    gh::log("DateBaseLevel::GetLevelInfo %s: no database", table.c_str());
    return false;
  }
  const std::string query = "select * from " + quotedIdentifier(table);
  sqlite3_stmt* statement = nullptr;
  // Rows gather here and reach out only after the last one was read, so an error halfway adds
  // nothing.
  std::vector<BlockData> entries;
  int status = sqlite3_prepare_v2(db_, query.c_str(), -1, &statement, nullptr);
  if (status == SQLITE_OK) {
    // Columns are found by exact name, so their order and extra columns do not matter; a table
    // without one of them still loads, with that field left at false or 0.
    std::vector<int> isLongColumns, numberColumns;
    for (int column = 0; column < sqlite3_column_count(statement); ++column) {
      const std::string_view name = sqlite3_column_name(statement, column);
      if (name == "isLong") isLongColumns.push_back(column);
      if (name == "number") numberColumns.push_back(column);
    }
    while ((status = sqlite3_step(statement)) == SQLITE_ROW) {
      BlockData entry;
      for (int column : isLongColumns) entry.isLong = decimalValue(statement, column) != 0;
      for (int column : numberColumns) entry.number = decimalValue(statement, column);
      entries.push_back(entry);
    }
  }
  // An empty table ends with SQLITE_DONE too and counts as read; a failed prepare or a broken step
  // leaves another code.
  const bool read = status == SQLITE_DONE;
  if (!read) gh::log("DateBaseLevel::GetLevelInfo %s failed: %s", table.c_str(), sqlite3_errmsg(db_));
  // Has to come before CloseDB, since sqlite3_close refuses a connection with a live statement,
  // and after the log, which needs the error of the failed call.
  sqlite3_finalize(statement);
  CloseDB();
  if (read) out.insert(out.end(), entries.begin(), entries.end());
  return read;
}

bool DateBaseLevel::GetAllLevelInfo() {
  songs_.assign(kSongCount, {});
  bool all = true;
  for (int song = 1; song <= kSongCount; ++song) {
    // The call stands left of && so that a failed table does not keep the later ones from being
    // read.
    all = GetLevelInfo("music_" + std::to_string(song), songs_[static_cast<size_t>(song - 1)]) && all;
  }
  return all;
}

// Written beside the copy, checked, then renamed over it: a broken write or a refused file never
// leaves a database that a later start would take for the real one.
bool DateBaseLevel::writeCopy(const std::string& name) {
  const std::string source = assetPath(name);
  const std::optional<std::string> content = source.empty() ? std::nullopt : readWholeFile(source);
  if (!content) {
    gh::log("DateBaseLevel::copyData no asset %s", name.c_str());
    return false;
  }
  const std::string target = writableDir() + name, part = target + ".part";
  if (!writeNewFile(part, *content)) {
    gh::log("DateBaseLevel::copyData cannot write %s", target.c_str());
    return false;
  }
  std::error_code error;
  if (!holdsSongTablesOnly(part)) {
    gh::log("DateBaseLevel::copyData %s holds other things than the %d song tables; not copied",
            source.c_str(), kSongCount);
    std::filesystem::remove(part, error);
    return false;
  }
  std::filesystem::rename(part, target, error);
  if (error) std::filesystem::remove(part, error);
  return !error;
}

bool DateBaseLevel::copyData(const std::string& name) {
  readShipped_ = false;
  if (!writeCopy(name)) {
    const std::string copy = writableDir() + kFileName;
    std::error_code ignored;
    if (!holdsSongTablesOnly(copy)) std::filesystem::remove(copy, ignored);  // never to be read
    // A shipped file that passes is preferred to an old copy that survived the check above;
    // otherwise reading stays with the writable folder.
    readShipped_ = holdsSongTablesOnly(assetPath(kFileName));
    if (readShipped_)
      gh::log("DateBaseLevel: no copy in %s; the songs are read from the shipped %s", writableDir().c_str(),
              assetPath(kFileName).c_str());
  }
  return GetAllLevelInfo();
}

std::optional<int> DateBaseLevel::stampOf(const std::string& path) {
  sqlite3* db = nullptr;
  std::optional<int> stamp;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    // Opening does not yet look into the file; one that is no database fails here. A stamp that
    // was never set reads as 0, which differs from nothing.
    if (sqlite3_prepare_v2(db, "pragma user_version", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
      stamp = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return stamp;
}

bool DateBaseLevel::holdsSongTablesOnly(const std::string& path) {
  sqlite3* db = nullptr;
  int tables = 0, others = 0;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    int status = sqlite3_prepare_v2(db, "select type, name from sqlite_master", -1, &statement, nullptr);
    while (status == SQLITE_OK || status == SQLITE_ROW) {
      if ((status = sqlite3_step(statement)) != SQLITE_ROW) break;
      const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
      const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
      // Anything that is not a song table counts against the file, even the index SQLite adds by
      // itself for a UNIQUE column.
      const bool songTable = type && name && std::string_view(type) == "table" && isSongTableName(name);
      songTable ? ++tables : ++others;
    }
    // A failed prepare or a listing cut short also refuses the file, since the entries not seen
    // could be of another kind.
    if (status != SQLITE_DONE) ++others;
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return tables == kSongCount && others == 0;
}

// A shipped database that cannot be read never replaces a working copy.
bool DateBaseLevel::copyIsStale() const {
  const std::optional<int> shipped = stampOf(assetPath(kFileName));
  // A copy without a readable stamp gives nothing, which is unequal to a shipped 3, say, and so
  // counts as stale. A higher stamp in the copy is stale as well, as only equality is asked.
  return shipped && stampOf(writableDir() + kFileName) != shipped;
}

bool DateBaseLevel::copyResource() {
  readShipped_ = false;
  const std::string copy = writableDir() + kFileName;
  const bool usable = isFileExist(kFileName) && !copyIsStale() && holdsSongTablesOnly(copy);
  // Loading is the last test, because damaged rows can hide behind a correct table list.
  if (usable && GetAllLevelInfo()) return true;
  if (usable) gh::log("DateBaseLevel: %s cannot be read whole; copying it again", copy.c_str());
  return copyData(kFileName);
}

}  // namespace gh

// Builds the tile game's song database from the song texts:
//   song_db_builder [--report] OUTPUT.db SONG.txt...
// One table "music_N" per song with the columns the game reads ("isLong", "number") and two it
// ignores ("bar", "section"). The database is written beside OUTPUT and renamed over it. Its
// "PRAGMA user_version" is a stamp of the song texts, so the game replaces a copy made from other
// texts.
// --report prints each song's rows, duration and long tiles.
#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "SongText.h"
#include "games/tiles/BlockManage.h"
#include "platform/FileUtils.h"

namespace {

// Runs SQL that returns no rows and prints SQLite's message on failure. SQLite allocates that
// message, so it goes back through sqlite3_free, which accepts null.
bool exec(sqlite3* db, const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  std::fprintf(stderr, "song_db_builder: %s\n", message ? message : "sqlite error");
  sqlite3_free(message);
  return false;
}

// Creates the song's table and inserts one row per entry with a single prepared statement. The id
// is left out of the insert, so SQLite numbers the rows 1, 2, 3 in entry order and the song can be
// read back in that order. The caller must have begun the transaction.
bool writeSong(sqlite3* db, const SongText& song) {
  const std::string table = "music_" + std::to_string(song.song);
  const std::string create = "create table " + table +
                             " (id integer primary key, isLong integer not null, number integer not null,"
                             " bar integer, section text)";
  if (!exec(db, create.c_str())) return false;
  const std::string insert = "insert into " + table + " (isLong, number, bar, section) values (?, ?, ?, ?)";
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, insert.c_str(), -1, &statement, nullptr) != SQLITE_OK) return false;
  bool ok = true;
  for (const SongEntry& entry : song.entries) {
    sqlite3_bind_int(statement, 1, entry.isLong ? 1 : 0);
    sqlite3_bind_int(statement, 2, entry.number);
    sqlite3_bind_int(statement, 3, entry.bar);
    sqlite3_bind_text(statement, 4, entry.section.c_str(), -1, SQLITE_TRANSIENT);
    // The step stands before "&& ok" so that it runs even after an earlier failure, while one
    // failed row still makes the result false. The reset readies the statement for the next
    // entry's values.
    ok = sqlite3_step(statement) == SQLITE_DONE && ok;
    sqlite3_reset(statement);
  }
  // Needed after a failed row too: sqlite3_close refuses to close a connection that still has an
  // unfinalized statement.
  sqlite3_finalize(statement);
  return ok;
}

// FNV-1a over the texts in song order, as a positive 31-bit number (0 is left for "no stamp").
int stampOf(const std::vector<std::string>& texts) {
  uint32_t hash = 2166136261u;
  for (const std::string& text : texts) {
    for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
    hash = (hash ^ 0xff) * 16777619u;  // a text boundary, so moving bytes between texts counts
  }
  // Dropping the top bit keeps the value positive in the signed user_version: 0x80000005 becomes
  // 5, and 0x80000000 becomes 0 and so returns 1.
  const int stamp = static_cast<int>(hash & 0x7fffffff);
  return stamp == 0 ? 1 : stamp;
}

bool writeDatabase(const std::string& path, const std::map<int, SongText>& songs, int stamp) {
  std::error_code ignored;
  // A leftover from an earlier failed run could already hold the tables and make "create table"
  // fail. A missing file is no error here.
  std::filesystem::remove(path, ignored);
  sqlite3* db = nullptr;
  const std::string version = "pragma user_version = " + std::to_string(stamp);
  // The stamp and all tables share one transaction. The first failure stops the later steps
  // through the && chain, and closing without a commit rolls everything back.
  bool ok = sqlite3_open(path.c_str(), &db) == SQLITE_OK && exec(db, "begin") && exec(db, version.c_str());
  for (const auto& [number, song] : songs) ok = ok && writeSong(db, song);
  ok = ok && exec(db, "commit");
  sqlite3_close(db);
  return ok;
}

// A long tile adds its height to the rows but is left out of taps/s: the entries 4, 2 and L2 give
// 8 rows, 2 of them long, so 6 taps are divided by the song's seconds.
void report(const std::map<int, SongText>& songs) {
  std::printf("song  entries  rows  long tiles  long rows  s/row       duration  taps/s\n");
  for (const auto& [number, song] : songs) {
    int rows = 0, longTiles = 0, longRows = 0;
    for (const SongEntry& entry : song.entries) {
      rows += entry.number;
      if (entry.isLong) {
        ++longTiles;
        longRows += entry.number;
      }
    }
    const double secondsPerRow = gh::BlockManage::secondsPerRowOf(number);
    const double seconds = rows * secondsPerRow;
    std::printf("%4d  %7zu  %4d  %10d  %9d  %.8f  %3d:%02d   %6.2f\n", number, song.entries.size(), rows,
                longTiles, longRows, secondsPerRow, static_cast<int>(seconds) / 60,
                static_cast<int>(seconds) % 60, (rows - longRows) / seconds);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const bool wantReport = !args.empty() && args.front() == "--report";
  if (wantReport) args.erase(args.begin());
  if (args.size() < 2) {
    std::fprintf(stderr, "usage: song_db_builder [--report] OUTPUT.db SONG.txt...\n");
    return 2;
  }
  std::map<int, SongText> songs;
  std::map<int, std::string> texts;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::optional<std::string> text = gh::readWholeFile(args[i]);
    SongText song;
    std::string error;
    if (!text || !parseSongText(*text, song, error)) {
      std::fprintf(stderr, "%s: %s\n", args[i].c_str(), text ? error.c_str() : "cannot read");
      return 1;
    }
    // The parser accepts no song number below 1, so checking the upper bound is enough. emplace
    // reports false when the number is already present.
    if (song.song > gh::BlockManage::kSongCount || !songs.emplace(song.song, song).second) {
      std::fprintf(stderr, "%s: song %d is out of range or given twice\n", args[i].c_str(), song.song);
      return 1;
    }
    texts[song.song] = *text;
  }
  // The numbers are distinct and lie between 1 and kSongCount, so an equal count proves that no
  // song is missing.
  if (songs.size() != gh::BlockManage::kSongCount) {
    std::fprintf(stderr, "song_db_builder: %zu songs given, %d needed\n", songs.size(),
                 gh::BlockManage::kSongCount);
    return 1;
  }
  const std::string output = args.front();
  const std::string partial = output + ".part";
  std::vector<std::string> ordered;
  // The map yields the texts by song number, so the order of the arguments does not change the
  // stamp.
  for (const auto& [number, text] : texts) ordered.push_back(text);
  if (!writeDatabase(partial, songs, stampOf(ordered))) {
    std::fprintf(stderr, "song_db_builder: cannot write %s\n", partial.c_str());
    return 1;
  }
  std::error_code error;
  std::filesystem::rename(partial, output, error);
  if (error) {
    std::fprintf(stderr, "song_db_builder: cannot move %s into place\n", partial.c_str());
    return 1;
  }
  if (wantReport) report(songs);
  return 0;
}

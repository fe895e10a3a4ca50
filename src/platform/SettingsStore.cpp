/*
 * Keeps settings as text in a map and mirrors them to an SQLite table. The constructor opens the
 * file, checks it and loads its rows; a damaged or foreign file is moved aside for a fresh one,
 * and an unwritable one is read through a copy. Getters convert the text on each read, while
 * setters go through set(), which notes changed keys in pending_ for flush() to write in one
 * transaction. On the shared store, a flush between beginFrame() and endFrame() waits for
 * endFrame().
 */
#include "platform/SettingsStore.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>

#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/NumberText.h"

namespace gh {
namespace fs = std::filesystem;
namespace {

std::unique_ptr<SettingsStore>& sharedStore() {
  static std::unique_ptr<SettingsStore> store;
  return store;
}

// Parses the whole text as a number; nothing for any other text.
std::optional<double> parseNumber(const std::string& text) {
  if (text == "true") return 1.0;
  if (text == "false") return 0.0;
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // The pointer check rejects text with no number at its start and the '\0' check rejects trailing
  // text: "12abc" gives nothing, "1e3" gives 1000. NaN is rejected too, so getInt() never casts
  // one.
  if (end == text.c_str() || *end != '\0' || std::isnan(value)) return std::nullopt;
  return value;
}

bool execute(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::function<void()>& commitHook() {
  static std::function<void()> hook;
  return hook;
}

}  // namespace

void SettingsStore::setCommitHook(std::function<void()> hook) { commitHook() = std::move(hook); }

SettingsStore& SettingsStore::instance() {
  std::unique_ptr<SettingsStore>& store = sharedStore();
  if (!store) store = std::make_unique<SettingsStore>(FileUtils::instance().writablePath() + "settings.db");
  return *store;
}

void SettingsStore::openShared(const std::string& path) {
  std::unique_ptr<SettingsStore>& store = sharedStore();
  // The old store goes first: its destructor writes what is pending and closes the file, which
  // matters when path names the same file again.
  store.reset();
  store = std::make_unique<SettingsStore>(path);
}

void SettingsStore::closeShared() { sharedStore().reset(); }

void SettingsStore::beginFrame() {
  if (SettingsStore* store = sharedStore().get()) store->inFrame_ = true;
}

void SettingsStore::endFrame() {
  SettingsStore* store = sharedStore().get();
  if (!store) return;
  // Cleared before the flush, which would otherwise only put itself off again.
  store->inFrame_ = false;
  if (store->flushOwed_) store->flush();
  store->flushOwed_ = false;
}

SettingsStore::SettingsStore(const std::string& path) : path_(path) {
  int result = open();
  if (result == SQLITE_OK) result = checkFile();
  if (result == SQLITE_OK) result = loadAll(db_);
  // The scan must run before moveDamagedFileAside(), which closes the connection it reads through.
  // The new file then takes the same steps, since checkFile() makes its table and prepares
  // upsert_.
  if (result == SQLITE_NOTADB || result == SQLITE_CORRUPT || result == SQLITE_MISMATCH) {
    // A damaged file may still give its rows to a plain scan of the table; another schema gives none.
    const auto rescued = result == SQLITE_MISMATCH ? Rows() : readableRows();
    moveDamagedFileAside(rescued.size());
    result = open();
    if (result == SQLITE_OK) result = checkFile();
    if (result == SQLITE_OK) result = loadAll(db_);
    if (result == SQLITE_OK) keepRescued(rescued);
  }
  if (result == SQLITE_OK) {
    std::error_code ignored;
    fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write, ignored);
    return;
  }
  failing_ = true;  // from the start: the program tells the player when it opens
  close();
  values_.clear();
  if (readOnlyCopy() == SQLITE_OK)
    log("SettingsStore: %s cannot be written (%s); its values are kept, changes will not be saved",
        path_.c_str(), sqlite3_errstr(result));
  else
    log("SettingsStore: cannot use %s (%s); values are kept in memory only", path_.c_str(),
        sqlite3_errstr(result));
}

SettingsStore::~SettingsStore() {
  failureHook_ = nullptr;  // the program is ending: nobody is left to tell
  inFrame_ = false;        // the last flush is now, whenever the store goes
  flush();
  close();
}

int SettingsStore::open() {
  close();
  std::error_code ignored;
  fs::create_directories(fs::path(path_).parent_path(), ignored);
  int result = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // SQLite may fall back to a read-only connection when the file cannot be written and still
  // report success, so this is asked for and turned into a failure.
  if (result == SQLITE_OK && sqlite3_db_readonly(db_, "main") == 1) result = SQLITE_READONLY;
  // WAL with NORMAL sync: a commit is in the file once it returns, so a killed process keeps it.
  // The program is the file's only user, so it holds the lock for good and skips per-commit locking.
  for (const char* sql :
       {"PRAGMA locking_mode=EXCLUSIVE", "PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL"}) {
    // Exclusive mode is set before WAL is entered, so SQLite keeps the WAL index in its own memory
    // and needs no -shm file. After a failure the remaining statements are skipped.
    if (result == SQLITE_OK) result = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
  }
  return result;
}

// The file passes SQLite's quick check and holds our one table (or none yet, which is made).
int SettingsStore::checkFile() {
  // With a limit of 1 the check yields one row: "ok" or the first problem found. The result code
  // only says that the query ran, so the text must be compared as well.
  std::string verdict;
  int result = sqlite3_exec(
      db_, "PRAGMA quick_check(1)",
      [](void* out, int, char** values, char**) {
        *static_cast<std::string*>(out) = values[0] ? values[0] : "";
        return 0;
      },
      &verdict, nullptr);
  if (result != SQLITE_OK) return result;
  if (verdict != "ok") {
    log("SettingsStore: %s fails its check: %s", path_.c_str(), verdict.c_str());
    return SQLITE_CORRUPT;
  }
  // Describes the object called settings in one string: its kind, then each column's name, type
  // and place in the primary key. The table created below reads back as "table:key TEXT 1,value
  // TEXT 0", and a view of that name would start with "view:" and be refused. No row leaves the
  // string empty, meaning there is no such table yet.
  std::string schema;
  result = sqlite3_exec(
      db_,
      "SELECT type || ':' || coalesce((SELECT group_concat(name || ' ' || type || ' ' || pk, ',') "
      "FROM pragma_table_info('settings')), '') FROM sqlite_master WHERE name = 'settings'",
      [](void* out, int, char** values, char**) {
        *static_cast<std::string*>(out) = values[0] ? values[0] : "";
        return 0;
      },
      &schema, nullptr);
  if (result != SQLITE_OK) return result;
  if (schema.empty()) {
    result = sqlite3_exec(db_, "CREATE TABLE settings (key TEXT PRIMARY KEY, value TEXT NOT NULL)", nullptr,
                          nullptr, nullptr);
  } else if (schema != "table:key TEXT 1,value TEXT 0") {
    log("SettingsStore: %s holds another schema (%s)", path_.c_str(), schema.c_str());
    return SQLITE_MISMATCH;
  }
  if (result == SQLITE_OK)
    result = sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)", -1,
                                &upsert_, nullptr);
  return result;
}

int SettingsStore::loadAll(sqlite3* db) {
  sqlite3_stmt* select = nullptr;
  int result = sqlite3_prepare_v2(db, "SELECT key, value FROM settings", -1, &select, nullptr);
  while (result == SQLITE_OK || result == SQLITE_ROW) {
    result = sqlite3_step(select);
    if (result != SQLITE_ROW) break;
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
    if (key) values_[key] = value ? value : "";
  }
  sqlite3_finalize(select);
  if (result == SQLITE_DONE) return SQLITE_OK;
  // A read that broke off halfway leaves no partial set of values behind; readableRows() is the
  // one that keeps what it got.
  values_.clear();
  return result;
}

// Reads the values of a file this store cannot write, from a private copy of it and its journal
// (so that commits still in the journal are read too). A missing file reads as empty.
int SettingsStore::readOnlyCopy() {
  std::error_code error;
  if (!fs::exists(path_, error)) return SQLITE_OK;
  std::string folder = (fs::temp_directory_path(error) / "gamehall-store-XXXXXX").string();
  if (!mkdtemp(folder.data())) return SQLITE_CANTOPEN;
  const std::string copy = (fs::path(folder) / "settings.db").string();
  fs::copy_file(path_, copy, error);
  // The journal must carry the copy's own name plus "-wal", or SQLite would not find it and the
  // commits in it would be missing.
  if (!error && fs::exists(path_ + "-wal")) fs::copy_file(path_ + "-wal", copy + "-wal", error);
  int result = error ? SQLITE_CANTOPEN : SQLITE_OK;
  sqlite3* db = nullptr;
  if (result == SQLITE_OK) result = sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  if (result == SQLITE_OK) result = loadAll(db);
  sqlite3_close(db);
  fs::remove_all(folder, error);
  return result;
}

void SettingsStore::close() {
  // The statement goes first: sqlite3_close() refuses with SQLITE_BUSY while a prepared statement
  // is left, and the file would stay open. Both pointers are nulled, so a second call does
  // nothing.
  if (upsert_) sqlite3_finalize(upsert_);
  upsert_ = nullptr;
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

// Every row the table's own pages still give, read without its index.
SettingsStore::Rows SettingsStore::readableRows() const {
  Rows rows;
  sqlite3_stmt* scan = nullptr;
  if (db_ && sqlite3_prepare_v2(db_, "SELECT key, value FROM settings NOT INDEXED", -1, &scan, nullptr) ==
                 SQLITE_OK) {
    // Stops at the first step that gives no row, be it the end or an unreadable page, and keeps
    // the rows read so far. Should a damaged table give a key twice, emplace keeps the first.
    while (sqlite3_step(scan) == SQLITE_ROW) {
      const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(scan, 0));
      const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(scan, 1));
      if (key) rows.emplace(key, value ? value : "");
    }
  }
  sqlite3_finalize(scan);
  return rows;
}

// Rescued rows go into the new file; a stored value of the new file wins over none.
void SettingsStore::keepRescued(const Rows& rows) {
  if (rows.empty()) return;
  for (const auto& [key, value] : rows)
    if (values_.try_emplace(key, value).second) pending_.insert(key);
  flush();
}

void SettingsStore::moveDamagedFileAside(size_t rescued) {
  close();
  std::string aside = path_ + ".damaged";
  // Looks for a name not yet taken, so earlier damaged files are kept: "settings.db.damaged", then
  // "settings.db.damaged.1", then "settings.db.damaged.2".
  for (int n = 1; std::filesystem::exists(aside); ++n) aside = path_ + ".damaged." + std::to_string(n);
  std::error_code error;
  std::filesystem::rename(path_, aside, error);
  // The old journal must not stay beside the path, as SQLite could take it for the journal of the
  // new file.
  for (const char* suffix : {"-wal", "-shm"}) std::filesystem::remove(path_ + suffix, error);
  if (rescued == 0)
    log("SettingsStore: %s is damaged; kept as %s, starting empty", path_.c_str(), aside.c_str());
  else
    log("SettingsStore: %s is damaged; %zu readable rows saved into the new file; kept as %s", path_.c_str(),
        rescued, aside.c_str());
}

std::optional<std::string> SettingsStore::rawValue(const std::string& key) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return std::nullopt;
  return found->second;
}

int SettingsStore::getInt(const std::string& key, int defaultValue) const {
  const auto text = rawValue(key);
  if (!text) return defaultValue;
  const double value = parseNumber(*text).value_or(0.0);
  // Clamped before the cast, since converting an out-of-range double to int is undefined: a stored
  // "3000000000" reads as 2147483647. A fraction is cut towards zero, so "2.9" reads as 2.
  if (value >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

bool SettingsStore::getBool(const std::string& key, bool defaultValue) const {
  const auto text = rawValue(key);
  if (!text) return defaultValue;
  return parseNumber(*text).value_or(0.0) != 0.0;
}

float SettingsStore::getFloat(const std::string& key, float defaultValue) const {
  const auto text = rawValue(key);
  return text ? static_cast<float>(parseNumber(*text).value_or(0.0)) : defaultValue;
}

double SettingsStore::getDouble(const std::string& key, double defaultValue) const {
  const auto text = rawValue(key);
  return text ? parseNumber(*text).value_or(0.0) : defaultValue;
}

std::string SettingsStore::getString(const std::string& key, const std::string& defaultValue) const {
  return rawValue(key).value_or(defaultValue);
}

void SettingsStore::set(const std::string& key, std::string text) {
  // try_emplace leaves text unmoved when the key already exists, which is why it can still be
  // compared and moved below. Storing the same text again marks nothing pending and costs no
  // commit.
  auto [entry, inserted] = values_.try_emplace(key, std::move(text));
  if (!inserted) {
    if (entry->second == text) return;
    entry->second = std::move(text);
  }
  pending_.insert(key);
}

void SettingsStore::setInt(const std::string& key, int value) { set(key, std::to_string(value)); }
void SettingsStore::setBool(const std::string& key, bool value) { set(key, value ? "true" : "false"); }
void SettingsStore::setFloat(const std::string& key, float value) { set(key, shortestText(value)); }
void SettingsStore::setDouble(const std::string& key, double value) { set(key, shortestText(value)); }
void SettingsStore::setString(const std::string& key, const std::string& value) { set(key, value); }

bool SettingsStore::flush() {
  if (pending_.empty()) return true;
  // Reports success though nothing is written yet; a failure of the later commit reaches the
  // failure hook, not this caller.
  if (inFrame_) {
    flushOwed_ = true;
    return true;
  }
  if (!db_) {
    if (!refusalLogged_) log("SettingsStore: %s cannot be written; progress is not saved", path_.c_str());
    refusalLogged_ = true;
    return failed();
  }
  bool ok = execute(db_, "BEGIN IMMEDIATE");
  for (auto key = pending_.begin(); ok && key != pending_.end(); ++key) {
    const std::string& value = values_[*key];
    // SQLITE_STATIC makes SQLite keep the pointers instead of copying the text; key and value stay
    // put in pending_ and values_ until the step is done. The reset is needed before the statement
    // can be bound again.
    sqlite3_bind_text(upsert_, 1, key->data(), static_cast<int>(key->size()), SQLITE_STATIC);
    sqlite3_bind_text(upsert_, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    ok = sqlite3_step(upsert_) == SQLITE_DONE;
    sqlite3_reset(upsert_);
  }
  sqlite3_clear_bindings(upsert_);
  if (ok) ok = execute(db_, "COMMIT");
  if (ok) {
    // Forgotten only once COMMIT has succeeded. After a failure all the keys stay pending, and
    // writing them again later does no harm because the statement replaces rows.
    pending_.clear();
    ++commits_;
    failing_ = false;
    if (commitHook()) commitHook()();
    return true;
  }
  const std::string cause = sqlite3_errmsg(db_);  // before the rollback replaces it
  // A transaction left open would make the next BEGIN IMMEDIATE fail.
  execute(db_, "ROLLBACK");
  log("SettingsStore: flush to %s failed: %s", path_.c_str(), cause.c_str());
  return failed();
}

bool SettingsStore::failed() {
  if (!failing_ && failureHook_) failureHook_();
  failing_ = true;
  return false;
}

}  // namespace gh

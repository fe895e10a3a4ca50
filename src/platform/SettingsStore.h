#pragma once
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

struct sqlite3;
struct sqlite3_stmt;

namespace gh {

// The persistent key-value store that holds all progress, wallet and option values.
//
// One value per key, kept as text so that a key written as one type can be read as another:
// an int reads as a string in its decimal form, a bool is kept as "true" / "false" and reads as
// the int 1 / 0, an int reads as a bool that is true when non-zero, and a text that is not a
// number reads as the number 0. A key never written reads as the default given.
//
// Sets change memory only; flush() commits every pending change in one SQLite transaction (WAL
// journal), so a flushed value survives a killed process. A file that is damaged, fails SQLite's
// quick check or holds another schema is moved aside (kept beside the new one) and the store starts
// empty, but for the rows a damaged file still gives to a scan of its table. The program holds the
// file for as long as the store is open. A file it cannot write (read only, or held by another
// store) is still read: its values are kept and every flush is refused with a log line, so nothing
// saved is ever mistaken for a first start. The file is private (0600).
class SettingsStore {
 public:
  // The process-wide store, "settings.db" in the writable folder, opened on first use.
  static SettingsStore& instance();
  // Points the process-wide store at another file (flushing the old one first).
  static void openShared(const std::string& path);
  // Flushes and closes the process-wide store. The program calls it before it ends, so that no
  // flush runs while the process's other services are being torn down.
  static void closeShared();
  // The frame loop's side (nothing when the process-wide store is not open): a flush asked within a
  // frame is done when the frame ends, so a burst of changes costs one commit a frame.
  static void beginFrame();
  static void endFrame();
  // Runs after every commit of a store (the browser build makes the file durable there).
  static void setCommitHook(std::function<void()> hook);

  explicit SettingsStore(const std::string& path);
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  int getInt(const std::string& key, int defaultValue = 0) const;
  bool getBool(const std::string& key, bool defaultValue = false) const;
  float getFloat(const std::string& key, float defaultValue = 0.0f) const;
  double getDouble(const std::string& key, double defaultValue = 0.0) const;
  std::string getString(const std::string& key, const std::string& defaultValue = "") const;
  // The stored text, or nothing when the key was never written.
  std::optional<std::string> rawValue(const std::string& key) const;

  void setInt(const std::string& key, int value);
  void setBool(const std::string& key, bool value);
  void setFloat(const std::string& key, float value);
  void setDouble(const std::string& key, double value);
  void setString(const std::string& key, const std::string& value);

  // Commits the pending changes; false (and the changes stay pending) when the disk refuses. Within a
  // frame of the process-wide store, the commit waits for the frame's end (true).
  bool flush();
  bool hasPendingChanges() const { return !pending_.empty(); }
  // Transactions committed since the store was opened.
  unsigned long commits() const { return commits_; }
  // False when the file could only be read: values are kept, flushes are refused.
  bool isWritable() const { return db_ != nullptr; }
  // Called by the first flush that fails after one that succeeded (or after a writable open): once
  // per streak of failures, so the player is told once. The changes stay for the next flush.
  void setFailureHook(std::function<void()> hook) { failureHook_ = std::move(hook); }
  // A commit that could not be kept after all (the browser's database refused its copy of the
  // file): told as a failed flush is. The values stay in memory and in the file.
  void commitNotKept() { failed(); }
  const std::string& path() const { return path_; }

 private:
  // All return an SQLite result code.
  int open();
  int checkFile();
  int loadAll(sqlite3* db);
  int readOnlyCopy();
  void close();
  using Rows = std::unordered_map<std::string, std::string>;
  Rows readableRows() const;
  void keepRescued(const Rows& rows);
  void moveDamagedFileAside(size_t rescued);
  void set(const std::string& key, std::string text);
  // A flush that did not commit: false, and the hook at the start of a streak.
  bool failed();

  std::string path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  std::unordered_map<std::string, std::string> values_;
  std::unordered_set<std::string> pending_;
  bool refusalLogged_ = false;
  bool inFrame_ = false;
  bool flushOwed_ = false;
  unsigned long commits_ = 0;
  bool failing_ = false;
  std::function<void()> failureHook_;
};

}  // namespace gh

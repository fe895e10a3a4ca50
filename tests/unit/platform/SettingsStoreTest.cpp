/*
 * Checks a key and value store that keeps changes in memory and commits them to an SQLite file on
 * flush, at the end of a frame or on destruction. The tests mostly write through one store, close
 * it and read the file back through a second, since a store opened while another holds the file
 * cannot write. Damaged, foreign and locked files are prepared with raw bytes, SQLite or another
 * open store. Cases that kill the process or lower its limits for good run in a forked child,
 * whose exit status carries the result.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "support/FileSizeLimit.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using gh::SettingsStore;

// Values are converted when read, whatever type they were set as: the text "17" reads as 17, true
// reads as 1 or "true", and 1.5 as an int loses its fraction and gives 1.
TEST(SettingsStore, ReadsAcrossTypes) {
  TempDir dir;
  SettingsStore store(dir.file("s.db"));
  store.setInt("points", 42);
  store.setBool("on", true);
  store.setBool("off", false);
  store.setString("word", "hello");
  store.setString("numeric", "17");
  store.setFloat("half", 1.5f);
  store.setInt("zero", 0);

  EXPECT_EQ(store.getString("points"), "42");
  EXPECT_EQ(store.getInt("numeric"), 17);
  EXPECT_EQ(store.getInt("on"), 1);
  EXPECT_EQ(store.getInt("off"), 0);
  EXPECT_EQ(store.getString("on"), "true");
  EXPECT_TRUE(store.getBool("points"));
  EXPECT_FALSE(store.getBool("zero"));
  EXPECT_EQ(store.getInt("word", 9), 0) << "a text that is not a number reads as 0, not the default";
  EXPECT_EQ(store.getString("half"), "1.5");
  EXPECT_DOUBLE_EQ(store.getDouble("points"), 42.0);
  EXPECT_EQ(store.getInt("half"), 1);
}

TEST(SettingsStore, MissingKeysGiveTheDefault) {
  TempDir dir;
  SettingsStore store(dir.file("s.db"));
  EXPECT_EQ(store.getInt("never", -7), -7);
  EXPECT_TRUE(store.getBool("never", true));
  EXPECT_EQ(store.getString("never", "0"), "0");
  EXPECT_FLOAT_EQ(store.getFloat("never", 2.5f), 2.5f);
  // A typed getter cannot tell a missing key from one that holds the default; rawValue can.
  EXPECT_FALSE(store.rawValue("never").has_value());
}

TEST(SettingsStore, OnlyFlushedValuesReachTheFile) {
  TempDir dir;
  {
    SettingsStore store(dir.file("s.db"));
    store.setInt("a", 1);
    ASSERT_TRUE(store.flush());
    // Neither this change nor the next is flushed by hand, so reading 2 and 3 below shows that the
    // destructor wrote them over the committed 1.
    store.setInt("a", 2);
    store.setInt("b", 3);
    // The destructor is an orderly exit, which flushes as well.
  }
  SettingsStore reopened(dir.file("s.db"));
  EXPECT_EQ(reopened.getInt("a"), 2);
  EXPECT_EQ(reopened.getInt("b"), 3);
}

TEST(SettingsStore, FlushedValueSurvivesAKilledProcess) {
  TempDir dir;
  const std::string path = dir.file("s.db");
  // A forked child can die without running a destructor, which is the only way here to leave a
  // value unflushed.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto* store = new SettingsStore(path);  // never destroyed: the process dies with it open
    store->setString("kept", "yes");
    store->flush();
    store->setString("lost", "never flushed");
    kill(getpid(), SIGKILL);
    // Reached only if the signal failed; the parent then sees a normal exit and fails. It also
    // keeps the child from running on into the remaining tests.
    _exit(0);
  }
  int status = 0;
  // The child must be gone before the file is opened again, so that its locks are released.
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  SettingsStore reopened(path);
  EXPECT_EQ(reopened.getString("kept"), "yes");
  EXPECT_FALSE(reopened.rawValue("lost").has_value());
}

TEST(SettingsStore, DamagedFileIsMovedAsideAndStoreStartsEmpty) {
  TempDir dir;
  const std::string path = dir.file("s.db");
  {
    std::ofstream junk(path, std::ios::binary);
    // Not an SQLite header, so the file cannot be opened as a database at all.
    junk << std::string(4096, '\x5a');
  }
  // Recording has to start before the store is built, because the constructor is what finds the
  // damage and logs it.
  gh::LogRecorder::start();
  gh::LogRecorder::clear();
  {
    SettingsStore store(path);
    EXPECT_TRUE(gh::LogRecorder::contains("damaged"));
    EXPECT_TRUE(std::filesystem::exists(path + ".damaged"));
    EXPECT_EQ(store.getInt("anything", 5), 5);
    store.setInt("fresh", 1);
    EXPECT_TRUE(store.flush());
  }
  gh::LogRecorder::stop();
  // The new file takes over the original path, so later runs find it without knowing of the
  // damage.
  SettingsStore reopened(path);
  EXPECT_EQ(reopened.getInt("fresh"), 1);
}

// A cut index page fails the file's check, but a scan of the table still reads every row: they
// all go into the new file, and the line says how many.
TEST(SettingsStore, TheReadableRowsOfADamagedFileAreSavedIntoTheNewOne) {
  TempDir dir;
  const std::string path = dir.file("s.db");
  constexpr int kRows = 300;
  {
    SettingsStore store(path);
    for (int i = 0; i < kRows; ++i) store.setInt("key_" + std::to_string(i), i);
    ASSERT_TRUE(store.flush());
  }
  int indexPage = 0;
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* query = nullptr;
    // SQLite lists the index in its schema table with the number of its root page, which says
    // where to cut.
    sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE type = 'index'", -1, &query, nullptr);
    if (sqlite3_step(query) == SQLITE_ROW) indexPage = sqlite3_column_int(query, 0);
    sqlite3_finalize(query);
    sqlite3_close(db);
  }
  // Zero means that no index was found, and page 1 holds the schema itself; overwriting that would
  // lose the table along with the index.
  ASSERT_GT(indexPage, 1);
  {
    // Opening for both reading and writing keeps the contents; an output stream alone would empty
    // the file.
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    // Pages count from 1 and are taken as 4096 bytes: page 3 would start at 8192, and the write
    // would cover bytes 8200 to 8711. The table's own pages stay whole.
    file.seekp((indexPage - 1) * 4096 + 8);
    file << std::string(512, '\x5a');
  }
  LogCapture log;
  {
    SettingsStore store(path);
    EXPECT_TRUE(log.contains("is damaged; 300 readable rows saved into the new file"));
    EXPECT_TRUE(std::filesystem::exists(path + ".damaged"));
    EXPECT_FALSE(store.hasPendingChanges()) << "already written";
  }
  SettingsStore reopened(path);
  // The default of -1 is not among the saved values 0 to 299, so a lost row cannot pass for a read
  // one.
  for (int i = 0; i < kRows; ++i) EXPECT_EQ(reopened.getInt("key_" + std::to_string(i), -1), i);
}

TEST(SettingsStore, AFileInUseIsNeverTakenForDamaged) {
  TempDir dir;
  const std::string path = dir.file("s.db");
  SettingsStore first(path);
  first.setInt("kept", 7);
  ASSERT_TRUE(first.flush());
  SettingsStore second(path);  // the first holds the file: the second works from memory
  // A lock is not damage: moving the file aside would take it from under the first store.
  EXPECT_FALSE(std::filesystem::exists(path + ".damaged"));
  EXPECT_EQ(first.getInt("kept"), 7);
}

namespace {
// Makes a database file with the given statements, as another program might have left it.
void makeDatabase(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  sqlite3_close(db);
}
}  // namespace

TEST(SettingsStore, AForeignSchemaIsMovedAsideAndTheStoreWorks) {
  // All three are sound databases, so only a look at the schema can refuse them: a key of the
  // wrong type, a column too many, and a view in place of the table.
  const char* schemas[] = {
      "CREATE TABLE settings (key INTEGER PRIMARY KEY, value TEXT); INSERT INTO settings VALUES (1, 'x')",
      "CREATE TABLE settings (key TEXT PRIMARY KEY, value TEXT, extra INT)",
      "CREATE TABLE other (a); CREATE VIEW settings AS SELECT a AS key, a AS value FROM other",
  };
  for (const char* schema : schemas) {
    TempDir dir;
    const std::string path = dir.file("s.db");
    makeDatabase(path, schema);
    LogCapture log;
    {
      SettingsStore store(path);
      EXPECT_TRUE(log.contains("holds another schema")) << schema;
      EXPECT_TRUE(std::filesystem::exists(path + ".damaged")) << schema;
      store.setInt("coins", 42);
      EXPECT_TRUE(store.flush()) << schema;
      EXPECT_TRUE(store.isWritable());
    }
    // The block above has closed the first store, so this one reads the value from the new file on
    // disk.
    EXPECT_EQ(SettingsStore(path).getInt("coins"), 42) << schema;
  }
}

TEST(SettingsStore, AStoreThatCannotWriteKeepsTheSavedValuesAndRefusesWritesOnce) {
  TempDir dir;
  const std::string path = dir.file("s.db");
  SettingsStore first(path);
  first.setInt("notes", 300);
  ASSERT_TRUE(first.flush());  // in the journal only: the first store still holds the file

  LogCapture log;
  // The first store is still open, so this one can read the file but not write to it.
  SettingsStore second(path);
  EXPECT_FALSE(second.isWritable());
  EXPECT_EQ(second.getInt("notes"), 300) << "the saved values are read, never a first start";
  EXPECT_TRUE(log.contains("its values are kept"));
  // The change stays in the second store's memory; both flushes fail, but only the first may log
  // it, or a game that flushes often would fill the log.
  second.setInt("notes", 1);
  EXPECT_FALSE(second.flush());
  EXPECT_FALSE(second.flush());
  int refusals = 0;
  // Each comparison adds 0 or 1, so the sum is the number of matching lines.
  for (const std::string& line : log.lines())
    refusals += line.find("progress is not saved") != std::string::npos;
  EXPECT_EQ(refusals, 1);
  EXPECT_EQ(first.getInt("notes"), 300);
}

TEST(SettingsStore, TheFileIsPrivate) {
  TempDir dir;
  const std::string path = dir.file("s.db");
  SettingsStore store(path);
  const auto perms = std::filesystem::status(path).permissions();
  // The mask leaves only the permission bits to compare: read and write for the owner, nothing for
  // group and others.
  EXPECT_EQ(perms & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// In a child process under a file-size limit: the write fails like one on a full disk, and the
// line names the cause, not the rollback's "not an error".
TEST(SettingsStore, AFlushPastAFileSizeLimitFailsWithItsCause) {
  TempDir dir;
  const std::string path = dir.file("s.db");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // By default this signal kills a process that writes past its limit. Ignored, it lets the
    // write fail with an error, which is what the store has to handle.
    signal(SIGXFSZ, SIG_IGN);
    // The limit is 64 KiB and the value 256 KiB, so the flush cannot fit. The hard limit is
    // lowered too, which an ordinary process cannot raise again, hence the child.
    const rlimit limit{64 * 1024, 64 * 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
    gh::LogRecorder::start();
    gh::LogRecorder::setQuiet(true);
    // Test expectations that fail in the child would not reach the parent, so the outcome is
    // gathered here and returned as the exit code.
    bool failedWithCause = false;
    {
      SettingsStore store(path);
      store.setString("big", std::string(256 * 1024, 'x'));
      // The operands run from left to right, so the flush comes before the log is searched. The
      // change must still be pending after the failure.
      failedWithCause = !store.flush() && gh::LogRecorder::contains("flush to") &&
                        !gh::LogRecorder::contains("not an error") && store.hasPendingChanges();
    }
    _exit(failedWithCause ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A burst of flushes within a frame costs one commit, when the frame ends.
TEST(SettingsStore, FlushesWithinAFrameCommitOnceWhenItEnds) {
  TempDir dir;
  SettingsStore::openShared(dir.file("s.db"));
  SettingsStore& store = SettingsStore::instance();
  for (int frame = 0; frame < 2; ++frame) {
    const unsigned long before = store.commits();
    SettingsStore::beginFrame();
    for (int i = 1; i <= 100; ++i) {
      // Values run from 1 to 100 in the first frame and from 1001 to 1100 in the second, so no
      // frame repeats an earlier value.
      store.setInt("notes", frame * 1000 + i);
      // Inside a frame a flush reports success though nothing is committed yet; the commit waits
      // for endFrame.
      EXPECT_TRUE(store.flush());
    }
    EXPECT_EQ(store.commits(), before);
    EXPECT_TRUE(store.hasPendingChanges());
    SettingsStore::endFrame();
    EXPECT_EQ(store.commits(), before + 1);
    EXPECT_FALSE(store.hasPendingChanges());
  }
  store.setInt("outside", 1);
  store.flush();
  store.setInt("outside", 2);
  store.flush();
  // Two frames with one commit each, and two flushes outside them, make 4.
  EXPECT_EQ(store.commits(), 4u) << "outside a frame every flush commits";
  // Closed before the file is opened again, so that the last store does not find it in use.
  SettingsStore::closeShared();
  EXPECT_EQ(SettingsStore(dir.file("s.db")).getInt("notes"), 1100);
}

// The browser build makes the file durable in the hook, so it must run after each commit and only then.
TEST(SettingsStore, CommitHookRunsAfterEachCommitOnly) {
  TempDir dir;
  int commits = 0;
  // The hook belongs to the class, not to one store, and refers to a local counter, so it must be
  // removed before this test returns.
  SettingsStore::setCommitHook([&commits] { ++commits; });
  {
    SettingsStore store(dir.file("s.db"));
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(commits, 0) << "nothing pending, nothing committed";
    store.setInt("a", 1);
    store.setInt("b", 2);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(commits, 1);
  }
  // A folder at the path cannot be opened as a database, so this store has nowhere to commit.
  std::filesystem::create_directory(dir.file("folder.db"));
  SettingsStore refused(dir.file("folder.db"));
  refused.setInt("a", 1);
  EXPECT_FALSE(refused.flush());
  EXPECT_EQ(commits, 1) << "a refused flush is not a commit";
  SettingsStore::setCommitHook(nullptr);
}

// A full disk during play: the first failed flush of a streak is told once, the values stay, and the
// next flush that succeeds writes everything shown meanwhile.
TEST(SettingsStore, TheFirstFailedFlushOfAStreakIsToldAndTheNextGoodFlushWritesEverything) {
  TempDir dir;
  LogCapture log;
  int told = 0;
  {
    SettingsStore store(dir.file("s.db"));
    store.setFailureHook([&] { ++told; });
    store.setInt("notes", 100);
    ASSERT_TRUE(store.flush());
    // The second round shows that a good flush ends the streak: told goes to 1, stays there
    // through the success, and goes to 2 at the next failure.
    for (int streak = 1; streak <= 2; ++streak) {
      {
        // The limit lasts until the end of this block, so the flush after it has room again.
        FileSizeLimit full(64 * 1024);
        store.setString("big" + std::to_string(streak), std::string(256 * 1024, 'x'));
        store.setInt("notes", 100 + 15 * streak);
        EXPECT_FALSE(store.flush());
        EXPECT_FALSE(store.flush());
        EXPECT_EQ(told, streak);
        EXPECT_EQ(store.getInt("notes"), 100 + 15 * streak) << "kept in memory";
      }
      EXPECT_TRUE(store.flush()) << "space is back";
      EXPECT_EQ(told, streak);
    }
  }
  SettingsStore reopened(dir.file("s.db"));
  // 100 + 15 * 2 = 130, the value set during the second streak; the two big texts were also first
  // set while flushes were failing.
  EXPECT_EQ(reopened.getInt("notes"), 130);
  EXPECT_EQ(reopened.getString("big1").size(), 256u * 1024);
  EXPECT_EQ(reopened.getString("big2").size(), 256u * 1024);
}

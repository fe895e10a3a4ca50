// The store survives being killed at any write: a child writes and flushes a known sequence and is
// killed at its N-th write system call, for N = 1, 2, ... until a run completes. After each
// kill the file opens, passes SQLite's integrity check, and holds every value flushed before.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/SettingsStore.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

constexpr int kFlushes = 6;

// Kills the process just before its N-th write system call through SQLite (write, pwrite,
// ftruncate), by replacing those calls in SQLite's file layer.
struct WriteKiller {
  using Pwrite = ssize_t (*)(int, const void*, size_t, off_t);
  using Write = ssize_t (*)(int, const void*, size_t);
  using Truncate = int (*)(int, off_t);
  static inline int countdown = 0;
  static inline Pwrite realPwrite = nullptr;
  static inline Pwrite realPwrite64 = nullptr;
  static inline Write realWrite = nullptr;
  static inline Truncate realTruncate = nullptr;

  static void step() {
    if (--countdown == 0) kill(getpid(), SIGKILL);
  }
  template <typename Call>
  static void replace(sqlite3_vfs* vfs, const char* name, Call& real, Call ours) {
    real = reinterpret_cast<Call>(vfs->xGetSystemCall(vfs, name));
    vfs->xSetSystemCall(vfs, name, reinterpret_cast<sqlite3_syscall_ptr>(ours));
  }
  static void install(int n) {
    countdown = n;
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    replace<Pwrite>(vfs, "pwrite", realPwrite, [](int fd, const void* b, size_t c, off_t o) {
      step();
      return realPwrite(fd, b, c, o);
    });
    replace<Pwrite>(vfs, "pwrite64", realPwrite64, [](int fd, const void* b, size_t c, off_t o) {
      step();
      return realPwrite64(fd, b, c, o);
    });
    replace<Write>(vfs, "write", realWrite, [](int fd, const void* b, size_t c) {
      step();
      return realWrite(fd, b, c);
    });
    replace<Truncate>(vfs, "ftruncate", realTruncate, [](int fd, off_t size) {
      step();
      return realTruncate(fd, size);
    });
  }
};

std::string keyOf(int flush, int slot) { return "k" + std::to_string(flush) + "_" + std::to_string(slot); }

// The child: flushes kFlushes pairs of values, telling the parent after each flush that held.
[[noreturn]] void writeSequence(const std::string& path, int killAt, int report) {
  WriteKiller::install(killAt);
  gh::LogRecorder::setQuiet(true);
  auto* store = new gh::SettingsStore(path);  // never destroyed: the process may die at any write
  for (int flush = 1; flush <= kFlushes; ++flush) {
    store->setInt(keyOf(flush, 0), flush * 10);
    store->setString(keyOf(flush, 1), std::string(300 * flush, static_cast<char>('a' + flush)));
    if (!store->flush()) continue;
    if (write(report, &flush, sizeof flush) != sizeof flush) _exit(3);
  }
  _exit(0);
}

bool integrityHolds(const std::string& path) {
  sqlite3* db = nullptr;
  std::string verdict;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
    sqlite3_exec(
        db, "PRAGMA integrity_check",
        [](void* out, int, char** values, char**) {
          *static_cast<std::string*>(out) += values[0] ? values[0] : "";
          return 0;
        },
        &verdict, nullptr);
  sqlite3_close(db);
  return verdict == "ok";
}

}  // namespace

TEST(StoreKill, EveryFlushedValueSurvivesAKillAtAnyWrite) {
  std::ostringstream table;
  table << "N | flushes acknowledged | values there after the kill\n";
  bool completed = false;
  for (int n = 1; n < 500 && !completed; ++n) {
    TempDir dir;
    const std::string path = dir.file("settings.db");
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeEnds[0]);
      writeSequence(path, n, pipeEnds[1]);
    }
    close(pipeEnds[1]);
    int acknowledged = 0, flush = 0;
    while (read(pipeEnds[0], &flush, sizeof flush) == sizeof flush) acknowledged = flush;
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    completed = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    ASSERT_TRUE(completed || (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL))
        << "N=" << n << " status " << status;

    EXPECT_TRUE(integrityHolds(path)) << "N=" << n;
    LogCapture quiet;
    gh::SettingsStore reopened(path);
    EXPECT_TRUE(reopened.isWritable()) << "N=" << n;
    EXPECT_FALSE(std::filesystem::exists(path + ".damaged")) << "N=" << n;
    int there = 0;
    for (int f = 1; f <= kFlushes; ++f) {
      const bool present =
          reopened.getInt(keyOf(f, 0), -1) == f * 10 &&
          reopened.getString(keyOf(f, 1)) == std::string(300 * f, static_cast<char>('a' + f));
      if (f <= acknowledged) {
        EXPECT_TRUE(present) << "N=" << n << ": flush " << f << " was acknowledged";
      }
      there += present;
    }
    table << n << " | " << acknowledged << " | " << there << " of " << kFlushes << " flushes"
          << (completed ? " (the run completed)" : "") << "\n";
  }
  EXPECT_TRUE(completed);
  std::printf("%s", table.str().c_str());
}

// Set-and-flush cost of the settings store, beside a store that rewrites its whole file and
// syncs it on every flush (the usual way simple key-value stores work).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "platform/SettingsStore.h"
#include "services/SharedKeys.h"
#include "support/TempDir.h"

namespace {

// The comparison store: every flush writes all keys as one text file and syncs it.
class WholeFileStore {
 public:
  explicit WholeFileStore(std::string path) : path_(std::move(path)) {}
  void setInt(const std::string& key, int value) { values_[key] = std::to_string(value); }
  void flush() {
    const std::string temp = path_ + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) return;
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<userDefaultRoot>\n";
    for (const auto& [key, value] : values_) text += "<" + key + ">" + value + "</" + key + ">\n";
    text += "</userDefaultRoot>\n";
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::fsync(fd);
    ::close(fd);
    if (written) std::rename(temp.c_str(), path_.c_str());
  }

 private:
  std::string path_;
  std::map<std::string, std::string> values_;
};

// A store that already holds the keys of a played-in installation (a saved star board, etc.).
template <typename Store>
void fillTypicalKeys(Store& store) {
  for (int i = 0; i < 150; ++i) store.setInt("key_" + std::to_string(i), i);
  store.flush();
}

// One changed key per flush, as the game saves a setting.
template <typename Store>
void setAndFlushOneKey(benchmark::State& state, Store& store) {
  fillTypicalKeys(store);
  int value = 0;
  for (auto _ : state) {
    store.setInt(keys::kNotes, ++value);
    store.flush();
  }
}

void SetAndFlushOneKey(benchmark::State& state) {
  TempDir dir;
  gh::SettingsStore store(dir.file("s.db"));
  setAndFlushOneKey(state, store);
}
BENCHMARK(SetAndFlushOneKey)->Unit(benchmark::kMicrosecond);

void HundredSetAndFlushPairs(benchmark::State& state) {
  TempDir dir;
  gh::SettingsStore store(dir.file("s.db"));
  fillTypicalKeys(store);
  int value = 0;
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) {
      store.setInt("row" + std::to_string(i / 10) + std::to_string(i % 10) + "_c", ++value);
      store.flush();
    }
  }
}
BENCHMARK(HundredSetAndFlushPairs)->Unit(benchmark::kMillisecond);

void WholeFileStoreSetAndFlushOneKey(benchmark::State& state) {
  TempDir dir;
  WholeFileStore store(dir.file("s.xml"));
  setAndFlushOneKey(state, store);
}
BENCHMARK(WholeFileStoreSetAndFlushOneKey)->Unit(benchmark::kMicrosecond);

}  // namespace

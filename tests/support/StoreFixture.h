#pragma once
#include <gtest/gtest.h>

#include <optional>

#include "platform/SettingsStore.h"
#include "support/TempDir.h"

// A test over a fresh process-wide settings store in a folder of its own.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override { gh::SettingsStore::openShared(dir_.file("s.db")); }
  static gh::SettingsStore& store() { return gh::SettingsStore::instance(); }

 private:
  TempDir dir_;
};

// The same with a game's save object over that store.
template <typename Save>
class SaveTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    save_.emplace(store());
  }

  std::optional<Save> save_;
};

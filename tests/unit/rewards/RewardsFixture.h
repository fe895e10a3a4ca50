#pragma once
#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "platform/Random.h"
#include "platform/SettingsStore.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

// A store of its own, a set clock and a seeded random source for one reward's rules.
class RewardsFixture : public ::testing::Test {
 protected:
  static constexpr int64_t kDayMillis = 86400LL * 1000;

  void date(int year, int month, int day) { clock_.setLocal(year, month, day, 10, 0, 0); }
  void nextDay(int days = 1) { clock_.advanceMillis(days * kDayMillis); }
  int notes() const { return store_.getInt("system_prop_1", 0); }
  // What a program started afresh would read under KEY: only what was flushed.
  std::string flushed(const std::string& key) const {
    gh::SettingsStore reader(dir_.file("settings.db"));
    return reader.getString(key, "(none)");
  }

  TempDir dir_;
  gh::SettingsStore store_{dir_.file("settings.db")};
  gh::Clock clock_;
  gh::Random random_{1};
  LogCapture log_;
};

#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/SettingsStore.h"
#include "support/ScreenTouches.h"
#include "support/TempDir.h"

// A screen test's fixture beside the player's helpers (ScreenTouches.h): a fresh settings store and
// nodes of the running screen by name; the director ends after each test, so no screen outlives it.
class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { gh::SettingsStore::openShared(store_.file("s.db")); }
  void TearDown() override { gh::Director::getInstance().end(); }

  static gh::Node* find(const std::string& name) { return UIUtils::seekNodeByName(screen::running(), name); }

 private:
  TempDir store_;
};

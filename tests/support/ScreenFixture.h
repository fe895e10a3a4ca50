#pragma once
#include <string>

#include "support/ScreenTouches.h"
#include "support/StoreFixture.h"

// A screen test's fixture beside the player's helpers (ScreenTouches.h): a fresh settings store and
// nodes of the running screen by name; the director ends after each test, so no screen outlives it.
class ScreenTest : public StoreTest {
 protected:
  void TearDown() override { gh::Director::getInstance().end(); }

  static gh::Node* find(const std::string& name) { return UIUtils::seekNodeByName(screen::running(), name); }
};

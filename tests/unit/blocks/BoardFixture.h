#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "games/blocks/ElsfkBackgroundBoard.h"
#include "games/blocks/ElsfkGlobals.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "platform/SettingsStore.h"

namespace gh {

// A board of its own (globals, in-memory store, set clock) for each test.
class BoardFixture : public ::testing::Test {
 protected:
  void makeBoard(ElsfkMode mode) {
    globals.selectGameType = mode;
    clock.setMillis(1'000'000);
    board = ElsfkBackgroundBoard::create(20, globals, store, random, clock);
    board->clearCallback = [this](int count) { cleared.push_back(count); };
    board->nextCallback = [this](const std::array<int, 3>& types) { queued.push_back(types); };
    board->overCallback = [this] { ++overs; };
  }

  // Puts the current piece at a place without asking the rules (the well around it is the test's).
  void placePiece(int type, int col, int row, int rotation = 0) {
    ElsfkTetromino* piece = board->current();
    ASSERT_NE(piece, nullptr);
    piece->type = type;
    piece->col = col;
    piece->row = row;
    piece->rotation = rotation;
  }

  ElsfkGlobals globals;
  SettingsStore store{":memory:"};
  Clock clock;
  Random random;
  std::unique_ptr<ElsfkBackgroundBoard> board;
  std::vector<int> cleared;
  std::vector<std::array<int, 3>> queued;
  int overs = 0;
};

}  // namespace gh

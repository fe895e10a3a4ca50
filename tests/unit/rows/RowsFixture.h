#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "games/rows/turkeyBoard.h"
#include "games/rows/turkeyLevel.h"
#include "games/rows/turkeyRole.h"
#include "platform/Clock.h"
#include "platform/Random.h"

namespace gh {

namespace rows_test {

// The four shapes one_hor … four_hor at positions 0–3 (position = width − 1).
inline std::vector<std::shared_ptr<turkeyRole>> fourShapes() {
  const std::string xml =
      "<roles>"
      "<role id='1' image_name='a.png' type='one_hor' width='1' height='1'/>"
      "<role id='2' image_name='b.png' type='two_hor' width='2' height='1'/>"
      "<role id='3' image_name='c.png' type='three_hor' width='3' height='1'/>"
      "<role id='4' image_name='d.png' type='four_hor' width='4' height='1'/>"
      "</roles>";
  EXPECT_TRUE(turkeyRole::parseData(xml));
  std::vector<std::shared_ptr<turkeyRole>> roles = turkeyRole::s_roleVec;
  turkeyRole::s_roleVec.clear();
  return roles;
}

// 181 copies of one row pattern, so every new row is known whatever the draw.
inline std::vector<turkeyLevel> samePatterns(const std::string& roleIds, const std::string& cols,
                                             size_t count = turkeyBoard::kPatternsNeeded) {
  std::string rows;
  for (size_t n = 0, pieces = 1 + std::count(roleIds.begin(), roleIds.end(), ','); n < pieces; ++n)
    rows += n ? ",0" : "0";
  std::string xml = "<levels>";
  for (size_t n = 0; n < count; ++n)
    xml += "<level id='" + std::to_string(n) + "' role_id='" + roleIds + "' row='" + rows + "' col='" + cols +
           "' exit_col='0' exit_row='0'/>";
  xml += "</levels>";
  EXPECT_TRUE(turkeyLevel::parseData(xml));
  std::vector<turkeyLevel> levels = turkeyLevel::s_levelVec;
  turkeyLevel::s_levelVec.clear();
  return levels;
}

struct SettleRun {
  std::vector<double> waits;
  std::vector<turkeyEvent> events;  // from the start of the run, including what came before it
};

// Times every wait of the running settle at once, as a screen would after each delay.
inline SettleRun runSettle(turkeyBoard& board) {
  SettleRun run;
  run.events = board.takeEvents();
  for (int guard = 0; board.pendingWait() && guard < 10000; ++guard) {
    run.waits.push_back(*board.pendingWait());
    board.continueSettle();
    for (turkeyEvent& event : board.takeEvents()) run.events.push_back(std::move(event));
  }
  EXPECT_FALSE(board.pendingWait()) << "the settle never ended";
  return run;
}

inline float cellCentreX(int col) { return turkeyBoard::kGridLeft + turkeyBoard::kCellSize * col + 25.0f; }
inline float cellCentreY(int row) { return turkeyBoard::kGridBottom + turkeyBoard::kCellSize * row + 25.0f; }
// A touch x whose drag target is column `col`.
inline float dragX(int col) { return turkeyBoard::kDragLeft + turkeyBoard::kCellSize * col + 25.0f; }

// Presses the block in (row, fromCol), moves the finger column by column to toCol and lets go.
inline void drag(turkeyBoard& board, int row, int fromCol, int toCol) {
  ASSERT_TRUE(board.touchBegan(cellCentreX(fromCol), cellCentreY(row)));
  const int step = toCol > fromCol ? 1 : -1;
  for (int col = fromCol; col != toCol;) {
    col += step;
    board.touchMoved(dragX(col), cellCentreY(row));
  }
  board.touchEnded();
}

inline std::vector<turkeyEvent> ofKind(const std::vector<turkeyEvent>& events, turkeyEvent::Kind kind) {
  std::vector<turkeyEvent> found;
  for (const turkeyEvent& event : events)
    if (event.kind == kind) found.push_back(event);
  return found;
}

inline std::vector<std::string> sounds(const std::vector<turkeyEvent>& events) {
  std::vector<std::string> played;
  for (const turkeyEvent& event : ofKind(events, turkeyEvent::Kind::Sound)) played.push_back(event.sound);
  return played;
}

// A board on a fixed clock second, holding its own shapes and patterns.
struct BoardFixture {
  explicit BoardFixture(std::vector<turkeyLevel> patterns, int level = 1)
      : roles(fourShapes()), levels(std::move(patterns)), board(random, clock, level, levels, roles) {}
  Random random{1};
  Clock clock = [] {
    Clock c;
    c.setMillis(1481241600000);
    return c;
  }();
  std::vector<std::shared_ptr<turkeyRole>> roles;
  std::vector<turkeyLevel> levels;
  turkeyBoard board;
};

}  // namespace rows_test

}  // namespace gh

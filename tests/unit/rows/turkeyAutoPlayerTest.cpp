/*
 * Pins the slide the bot picks on three small boards. Each board is built block by block, and the
 * chosen slide is turned into one line of text, so a mismatch shows the whole choice at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RowsFixture.h"
#include "games/rows/screens/turkeyAutoPlayer.h"

namespace gh {
namespace {
using namespace rows_test;

// The order is width, row, column; colour is left out because the test gives each block colour 0.
struct Placed {
  int width, row, col;
};

std::string describe(const turkeyAutoPlayer::Slide& slide) {
  return "block " + std::to_string(slide.blockId) + " row " + std::to_string(slide.row) + ": " +
         std::to_string(slide.fromCol) + " -> " + std::to_string(slide.toCol) + ", clears " +
         std::to_string(slide.cleared) + ", height " + std::to_string(slide.height);
}

// The bot's choice on fixed boards is pinned: a change of its policy must change these on purpose.
TEST(turkeyAutoPlayer, PlaysTheSlideThatClearsMostElseTheLowestStack) {
  // In the first case block 2 moves from column 3 to 2, and the block above drops into column 3
  // and fills the row. In the second, block 1 leaves column 0 and the two-wide block above it
  // comes down.
  const struct {
    const char* what;
    std::vector<Placed> blocks;
    const char* choice;
  } cases[] = {
      {"a slide into the gap clears the bottom row",
       {{2, 0, 0}, {1, 0, 3}, {4, 0, 4}, {1, 1, 3}},
       "block 2 row 0: 3 -> 2, clears 1, height 0"},
      {"no clear: the slide that leaves the lowest stack",
       {{1, 0, 0}, {2, 1, 0}, {1, 0, 5}},
       "block 1 row 0: 0 -> 2, clears 0, height 1"},
      {"nothing can move", {{4, 0, 0}, {4, 0, 4}}, "block 0 row 0: 0 -> 0, clears 0, height 0"},
  };
  for (const auto& c : cases) {
    // A new board for each case starts the block numbers at 1 again, in the order added; block 0
    // in the last case means no slide.
    BoardFixture f(samePatterns("1", "0"));
    for (const Placed& block : c.blocks) f.board.addBlock(block.width - 1, block.row, block.col, 0);
    f.board.updateMapData();
    EXPECT_EQ(describe(turkeyAutoPlayer::bestSlide(f.board)), c.choice) << c.what;
  }
}

}  // namespace
}  // namespace gh

/*
 * Plays whole boards with the automatic players and compares their taps with pinned strings. Both
 * go through playOut, which asks a chooser for a cell, taps it and asks again on the changed
 * board.
 */
#include <gtest/gtest.h>

#include <string>

#include "games/stars/StarLayouts.h"
#include "games/stars/screens/StarPlayer.h"
#include "platform/FileUtils.h"

namespace {

// The cells a player taps, in order, as "column,row" words.
template <typename Choose>
std::string playOut(gh::StarBoard& board, Choose choose) {
  std::string taps;
  // Play ends when the chooser has no cell to offer. A tap that removes nothing also ends it,
  // since the unchanged board could bring the same choice for ever.
  while (const std::optional<StarCell> cell = choose(board)) {
    if (!board.tap(cell->column, cell->row).removed) break;
    taps += std::to_string(cell->column) + "," + std::to_string(cell->row) + " ";
  }
  return taps;
}

// The players' choices are pinned: a change of policy must change these on purpose.
TEST(StarPlayer, TheEndlessPlayerTapsTheLargestGroupAndWaitsWhileAPropIsArmed) {
  gh::Random random(11);
  gh::StarBoard board(gh::StarRule::Endless, random);
  ASSERT_TRUE(board.createStar(1));
  gh::StarArmedProps armed;
  armed.press(gh::StarArmedProps::Prop::Bomb);
  EXPECT_FALSE(StarPlayer::endlessTap(board, armed));
  // The second press disarms the bomb, so the player is free to tap again.
  armed.press(gh::StarArmedProps::Prop::Bomb);
  const std::string taps =
      playOut(board, [&](const gh::StarBoard& b) { return StarPlayer::endlessTap(b, armed); });
  // The cells refer to the board at the time of each tap, so "0,0" can repeat once other stars
  // have fallen or moved there. The fixed seed makes the sequence repeatable.
  EXPECT_EQ(taps, "0,8 4,2 5,4 4,1 1,0 6,0 7,1 0,2 0,0 0,0 0,1 1,0 3,1 5,1 6,2 4,0 6,0 6,0 0,0 0,2 2,0 ");
  EXPECT_EQ(board.totalStarNum(), 10);
}

TEST(StarPlayer, TheLevelPlayerFollowsTheSolversPlanAndClearsTheBoard) {
  gh::FileUtils::instance().setAssetRoot(GAMEHALL_ASSET_DIR);
  gh::StarLayouts layouts;
  ASSERT_TRUE(layouts.load());
  const struct {
    int level;
    const char* taps;
  } cases[] = {{1, "8,8 5,6 6,5 3,4 4,3 7,5 1,2 2,1 0,0 0,0 "}, {40, "4,0 0,0 5,0 0,0 0,0 0,0 "}};
  for (const auto& [level, expected] : cases) {
    gh::Random random(1);
    gh::StarBoard board(gh::StarRule::Level, random);
    ASSERT_TRUE(board.fillFromLayout(*layouts.layout(level)));
    StarLevelPlan plan;
    // The plan must be solved from the same layout that filled the board, as next looks up its tap
    // for that game.
    plan.solve(*layouts.layout(level));
    const std::string taps = playOut(board, [&](const gh::StarBoard& b) { return plan.next(b); });
    EXPECT_EQ(taps, expected) << "level " << level;
    EXPECT_EQ(board.totalStarNum(), 0) << "level " << level;
  }
}

}  // namespace

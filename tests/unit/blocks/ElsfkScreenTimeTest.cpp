// The game screen's own time: the held-move scale and the pause of the whole game.
#include "ScreenFixture.h"
#include "platform/Scheduler.h"

namespace {

using ScreenTime = ScreenFixture;

// Rows count up from the floor, so a falling piece's row number goes down.
int pieceRow(ElsfkGamesScence* game) { return game->board()->current()->row; }

TEST_F(ScreenTime, AHeldMoveSpeedsTheScreenAloneAndItsReleaseEndsThat) {
  ElsfkGamesScence* game = start(gh::ElsfkMode::Classic);
  ASSERT_NE(game, nullptr);
  const int spawnRow = pieceRow(game);
  key(gh::KeyCode::Left, true);
  seconds(2.5f);
  EXPECT_FLOAT_EQ(game->getTimeScale(), 1.8f);
  // The scale sits on the game's own node; the shared scheduler stays at 1, so nodes outside the
  // game keep normal time.
  EXPECT_FLOAT_EQ(director().getScheduler().getTimeScale(), 1.0f);
  // 2.5 s at 1.8 after the first 0.1 s is about 4.4 s of the screen's time: four one-second drops.
  EXPECT_EQ(pieceRow(game), spawnRow - 4);
  key(gh::KeyCode::Left, false);
  EXPECT_FLOAT_EQ(game->getTimeScale(), 1.0f);
}

TEST_F(ScreenTime, AHeldArrowMovesAtOnceWaitsThenRepeatsQuickly) {
  ElsfkGamesScence* game = start(gh::ElsfkMode::Classic);
  ASSERT_NE(game, nullptr);
  const int spawnColumn = game->board()->current()->col;
  key(gh::KeyCode::Left, true);
  // Column numbers grow towards the left, so a move left adds 1.
  EXPECT_EQ(game->board()->current()->col, spawnColumn + 1);
  // Five frames are about 0.08 s, still inside the wait before the first repeat.
  screen::frames(5);
  EXPECT_EQ(game->board()->current()->col, spawnColumn + 1);
  seconds(0.3f);
  const int held = game->board()->current()->col;
  // The first move plus at least two repeats within the next 18 frames.
  EXPECT_GE(held, spawnColumn + 3);
  key(gh::KeyCode::Left, false);
  seconds(0.5f);
  EXPECT_EQ(game->board()->current()->col, held);
}

TEST_F(ScreenTime, WithoutAHeldMoveTheScreenKeepsThePace) {
  ElsfkGamesScence* game = start(gh::ElsfkMode::Classic);
  ASSERT_NE(game, nullptr);
  const int spawnRow = pieceRow(game);
  seconds(2.5f);
  EXPECT_FLOAT_EQ(game->getTimeScale(), 1.0f);
  // 2.5 s at one drop a second gives two drops.
  EXPECT_EQ(pieceRow(game), spawnRow - 2);
}

TEST_F(ScreenTime, ThePauseDialogStopsTheGameWhileTheDialogRuns) {
  ElsfkGamesScence* game = start(gh::ElsfkMode::Endgame);
  ASSERT_NE(game, nullptr);
  seconds(2.0f);
  const int row = pieceRow(game);
  const int clock = game->timeLeft();
  key(gh::KeyCode::P, true);
  key(gh::KeyCode::P, false);
  ASSERT_NE(dialog(), nullptr);
  EXPECT_TRUE(game->isSubtreePaused());
  // The dialog is a child of the paused game but must run on, or it could not answer the Back key
  // that closes it below.
  EXPECT_FALSE(dialog()->isSubtreePaused());
  seconds(5.0f);
  EXPECT_EQ(pieceRow(game), row);
  EXPECT_EQ(game->timeLeft(), clock);
  key(gh::KeyCode::Back, true);
  key(gh::KeyCode::Back, false);
  seconds(1.0f);
  EXPECT_EQ(dialog(), nullptr);
  EXPECT_FALSE(game->isSubtreePaused());
  // Only the second after closing counts; the five paused seconds are not caught up.
  EXPECT_EQ(game->timeLeft(), clock - 1);
}

}  // namespace

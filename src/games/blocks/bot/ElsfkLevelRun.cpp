/*
 * Plays one level with no screen. It builds a board on its own globals, settings store, clock and
 * random source, lets the bot pick a place for each piece, replays the bot's path as board moves
 * and then runs the drop chain through the landing. The board answers through callbacks, which
 * count spawns, rows and points and set the flags that the loop tests. A level without info, or a
 * board that does not start, gives back the default result.
 */
#include "games/blocks/bot/ElsfkLevelRun.h"

#include "games/blocks/ElsfkBackgroundBoard.h"
#include "games/blocks/ElsfkDefine.h"
#include "games/blocks/ElsfkGlobals.h"
#include "games/blocks/ElsfkKeys.h"
#include "games/blocks/bot/ElsfkBot.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "platform/SettingsStore.h"

namespace gh {

namespace {
constexpr int kBonusPerStep = 50;

void follow(ElsfkBackgroundBoard& board, const std::string& path) {
  for (char move : path) {
    if (move == 'L') board.left();
    if (move == 'R') board.right();
    if (move == 'U') board.roration();
    if (move == 'D') board.tetrominoMove();
  }
}
}  // namespace

ElsfkLevelRun::Result ElsfkLevelRun::play(int level, long seed) {
  Result result;
  const auto info = ElsfkDefine::getInstance().levelInfo(level);
  if (!info) return result;
  ElsfkGlobals globals;
  globals.selectGameType = ElsfkMode::Level;
  SettingsStore store(":memory:");
  store.setInt(keys::blocks::kAtPresentLevel, level);
  Clock clock;
  clock.setMillis(seed * 1000);
  Random random;
  auto board = ElsfkBackgroundBoard::create(20, globals, store, random, clock);

  int spawns = 0;
  int rows = 0;
  bool over = false;
  board->nextCallback = [&](const std::array<int, 3>&) { ++spawns; };
  board->overCallback = [&] { over = true; };
  board->clearCallback = [&](int count) {
    rows += count;
    result.score += ElsfkDefine::pointsForRows(count);
    const int reached = info->rowsKind ? rows : globals.NowSpecicalBlocks;
    if (reached >= info->target && !result.targetReached) {
      result.targetReached = true;
      globals.isWin = 1;
    }
  };
  if (!board->start()) return result;

  const ElsfkBot bot(info->rowsKind ? ElsfkBot::Goal::Rows : ElsfkBot::Goal::Specials);
  // With 20 steps the loop still runs at spawn 21 and stops at spawn 22.
  while (!over && !result.targetReached && spawns <= info->steps + 1 && board->current()) {
    ElsfkBot::Placement place;
    if (!bot.choose(ElsfkBot::wellOf(*board), board->current()->type, board->nextTypes[0], place)) break;
    follow(*board, place.path);
    // Copied and compared before the fall below, as it must show where the path alone has brought
    // the piece.
    const ElsfkTetromino landing = *board->current();
    if (landing.col != place.col || landing.row != place.row || landing.rotation != place.rotation) {
      ++result.planMismatches;
    }
    while (board->chain().phase() == ElsfkDropChain::Phase::Falling) board->tetrominoMove();
    // No frame loop runs here, so the rest time is passed in one step.
    board->advance(ElsfkDropChain::kRestSeconds);
    ++result.piecesLanded;
  }
  if (result.targetReached) {
    // One landing is not charged: with 20 steps and 15 pieces landed, 20 - 14 = 6 steps are left,
    // worth 300 points.
    const int stepsLeft = info->steps - (result.piecesLanded - 1);
    if (stepsLeft > 0) result.score += kBonusPerStep * stepsLeft;
    result.won = result.score >= info->oneStar;
  }
  return result;
}

}  // namespace gh

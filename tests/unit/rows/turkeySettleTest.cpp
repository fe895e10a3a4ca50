/*
 * Plays whole settles of a turkeyBoard and checks their waits, events and final block positions. A
 * test places blocks, calls updateMapData, starts the settle with a drag or with setBusy and
 * manageRoleAction, then lets runSettle carry it to its end. The patterns given to BoardFixture
 * decide which blocks each new row brings, so the tests can predict what a row will hold up.
 */
#include <gtest/gtest.h>

#include "RowsFixture.h"

namespace gh {

namespace {
using namespace rows_test;
using Kind = turkeyEvent::Kind;

// Leaves the map as it was: the caller runs updateMapData after the last block is placed.
void addFullRow(turkeyBoard& board, int row) {
  for (int c = 0; c < turkeyBoard::kCols; ++c) board.addBlock(0, row, c, 0);
}

// The block must still be on the board, since the result of the lookup is used unchecked.
int rowOf(const turkeyBoard& board, int id) { return board.findBlock(id)->row; }

bool rowFull(const turkeyBoard& board, int row) {
  for (int cell : board.occupancy()[row])
    if (cell != 1) return false;
  return true;
}

// New rows are full rows of one-cell blocks here, so nothing ever falls after a new row comes in.
TEST(turkeySettle, AFullRowWaitsForAFallThenTwoRowsClearWithCombosOneAndTwo) {
  // The new row is eight blocks of role 0, one in each column.
  BoardFixture f(samePatterns("0,0,0,0,0,0,0,0", "0,1,2,3,4,5,6,7"));
  turkeyBoard& board = f.board;
  addFullRow(board, 0);
  const int a = board.addBlock(0, 1, 0, 0);
  const int b = board.addBlock(0, 1, 2, 0);
  const int c = board.addBlock(0, 2, 2, 0);  // rests on b
  board.updateMapData();

  // A slide under which nothing falls: the new row comes in and the two full rows stay.
  drag(board, 1, 0, 1);
  ASSERT_TRUE(board.busy());
  SettleRun first = runSettle(board);
  EXPECT_EQ(first.waits, (std::vector<double>{0.2, 0.6}));
  EXPECT_TRUE(ofKind(first.events, Kind::Combo).empty());
  ASSERT_EQ(ofKind(first.events, Kind::Teeth).size(), 1u);
  EXPECT_EQ(ofKind(first.events, Kind::Teeth)[0].value, 3);
  // The new row comes in from below as row 0 and lifts the old full row to row 1, a from row 1 to
  // 2 and c from 2 to 3.
  EXPECT_TRUE(rowFull(board, 0));
  EXPECT_TRUE(rowFull(board, 1));
  EXPECT_EQ(rowOf(board, a), 2);
  EXPECT_EQ(rowOf(board, c), 3);
  EXPECT_FALSE(board.busy());
  EXPECT_FALSE(board.gameOver());

  // Sliding b away lets c fall; after that fall both full rows go.
  drag(board, 2, 2, 3);
  SettleRun second = runSettle(board);
  // The list ends in the same 0.2 and 0.6 as the first run, in which only a new row came in.
  EXPECT_EQ(second.waits, (std::vector<double>{0.2, 0.3, 1.0, 0.2, 0.3, 0.2, 0.6}));
  const auto combos = ofKind(second.events, Kind::Combo);
  ASSERT_EQ(combos.size(), 2u);
  EXPECT_EQ(combos[0].value, 1);
  EXPECT_EQ(combos[1].value, 2);
  EXPECT_EQ(sounds(second.events),
            (std::vector<std::string>{turkeyBoard::kMoveSound, turkeyBoard::kRemoveSound,
                                      turkeyBoard::kComboSound}));
  // One score for each removed block: two rows of eight.
  EXPECT_EQ(ofKind(second.events, Kind::Score).size(), 16u);
  EXPECT_EQ(board.comboCount(), 2);
  // a, b and c fell onto the floor, then rose on the next new row.
  EXPECT_EQ(rowOf(board, a), 1);
  EXPECT_EQ(rowOf(board, b), 1);
  EXPECT_EQ(rowOf(board, c), 1);
  EXPECT_EQ(board.findBlock(c)->col, 2);
  EXPECT_TRUE(rowFull(board, 0));
  // The first new row made 19 blocks; 16 were cleared, which left a, b and c, and the next new row
  // added eight.
  EXPECT_EQ(board.blocks().size(), 11u);
}

TEST(turkeySettle, TheRemovalWaitIsTheOneLeftByEarlierRemovals) {
  BoardFixture f(samePatterns("0", "0"), 2);
  turkeyBoard& board = f.board;
  // Row 0 full with a lightning block; a loose block above makes the settle fall first.
  board.addBlock(0, 0, 0, turkeyBlock::kLightningColour);
  for (int c = 1; c < turkeyBoard::kCols; ++c) board.addBlock(0, 0, c, 0);
  // A full row alone is not cleared until something has fallen. This block drops from row 3 onto
  // row 0 and so sets off the removal.
  board.addBlock(0, 3, 7, 0);
  board.updateMapData();
  // manageRoleAction starts a settle only on a busy board; a drag is not used here, so the flag is
  // set by hand.
  board.setBusy(true);
  board.manageRoleAction();
  const SettleRun run = runSettle(board);
  ASSERT_GE(run.waits.size(), 3u);
  EXPECT_DOUBLE_EQ(run.waits[2], turkeyBoard::kClearWaitSeconds) << "the wait in force before this removal";
  // Removing the lightning block changes the wait, but only for removals after this one.
  EXPECT_DOUBLE_EQ(board.removalWait(), turkeyBoard::kFlashWaitSeconds);
}

TEST(turkeySettle, ASingleBlockLeftCountsAsAnEmptyBoardAndBringsANewRow) {
  BoardFixture f(samePatterns("1,0", "0,5"));
  turkeyBoard& board = f.board;
  const int alone = board.addBlock(0, 0, 3, 0);
  board.updateMapData();
  EXPECT_TRUE(board.isRemoveAll());
  // Drops the event for the block placed above, so that the two additions counted below are those
  // of the new row.
  board.takeEvents();
  board.setBusy(true);
  board.manageRoleAction();
  const SettleRun run = runSettle(board);
  EXPECT_EQ(run.waits, (std::vector<double>{0.2, 0.6})) << "no row was pending";
  EXPECT_EQ(rowOf(board, alone), 1);
  EXPECT_EQ(board.blocks().size(), 3u);
  EXPECT_EQ(ofKind(run.events, Kind::BlockAdded).size(), 2u);
  EXPECT_FALSE(board.busy());
}

TEST(turkeySettle, ASettleLeavingABlockInTheTopRowEndsTheGame) {
  // The new row has blocks in columns 0 and 4, under the tower and under the slid block, so both
  // stay lifted. The tower then fills rows 1–9, and row 9 is the top.
  BoardFixture f(samePatterns("1,0", "0,4"));
  turkeyBoard& board = f.board;
  for (int r = 0; r < 9; ++r) board.addBlock(1, r, 0, 0);  // a tower in rows 0–8
  board.addBlock(0, 0, 3, 0);
  board.updateMapData();
  drag(board, 0, 3, 4);
  const SettleRun run = runSettle(board);
  EXPECT_TRUE(board.isGameOver());
  EXPECT_TRUE(board.gameOver());
  EXPECT_FALSE(board.busy());
  ASSERT_FALSE(run.events.empty());
  EXPECT_EQ(run.events.back().kind, Kind::GameOver);
  EXPECT_EQ(ofKind(run.events, Kind::GameOver).size(), 1u);
  // Row 1 of column 0 holds a tower block, so the touch is refused because the game is over, not
  // because the cell is empty.
  EXPECT_FALSE(board.touchBegan(cellCentreX(0), cellCentreY(1)));
}

TEST(turkeySettle, ABoardOneRowShortOfTheTopPlaysOn) {
  BoardFixture f(samePatterns("1,0", "0,4"));
  turkeyBoard& board = f.board;
  // One block fewer than in the test before: rows 0–7 rise to 1–8 and leave row 9 free.
  for (int r = 0; r < 8; ++r) board.addBlock(1, r, 0, 0);
  board.addBlock(0, 0, 3, 0);
  board.updateMapData();
  drag(board, 0, 3, 4);
  const SettleRun run = runSettle(board);
  EXPECT_TRUE(ofKind(run.events, Kind::GameOver).empty());
  EXPECT_FALSE(board.gameOver());
  EXPECT_TRUE(board.occupancy()[8][0]);
}

TEST(turkeySettle, ContinuingWithoutASettleDoesNothing) {
  BoardFixture f(samePatterns("0", "0"));
  // Both blocks hang in the air, so a settle would have something to move if one started.
  f.board.addBlock(0, 3, 0, 0);
  f.board.addBlock(0, 5, 5, 0);
  f.board.updateMapData();
  f.board.manageRoleAction();  // not busy
  EXPECT_FALSE(f.board.pendingWait());
  f.board.continueSettle();
  EXPECT_EQ(f.board.takeEvents().size(), 2u) << "only the two additions";
}

}  // namespace

}  // namespace gh

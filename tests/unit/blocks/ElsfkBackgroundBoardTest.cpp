/*
 * Tests a falling-block well: spawning, moving, landing, clearing, undo, pattern loading and the
 * timed drop. Tests of play start a board with makeBoard and start, then write row masks and the
 * current piece's place directly, so a position is reached without playing up to it. They either
 * call a landing step themselves or advance the board's time and let the drop chain do it, then
 * read the masks, the fixture's callback records and the events from takeEvents. Row 0 is the
 * bottom, and bit n of a mask is column n, counted from the right wall.
 */
#include <algorithm>

#include "BoardFixture.h"
#include "games/blocks/ElsfkBackgroundBoard.h"
#include "games/blocks/ElsfkKeys.h"
#include "platform/Log.h"

namespace gh {

namespace {
// Placed at column c and row r, the square fills columns c and c+1 on rows r and r+1; the upright
// bar fills column c on rows r to r+3.
constexpr int kSquare = 0;
constexpr int kBar = 2;

bool sentBackStep(const std::vector<ElsfkEvent>& events) {
  return std::any_of(events.begin(), events.end(), [](const ElsfkEvent& e) {
    return e.kind == ElsfkEvent::Kind::Custom && e.name == "backStepL";
  });
}

bool played(const std::vector<ElsfkEvent>& events, const std::string& sound) {
  return std::any_of(events.begin(), events.end(), [&](const ElsfkEvent& e) {
    return e.kind == ElsfkEvent::Kind::Sound && e.name == sound;
  });
}
}  // namespace

using ElsfkBoard = BoardFixture;

TEST_F(ElsfkBoard, SpawnsAgainstTheRightWallAndTheBarMovesLeftNineTimes) {
  makeBoard(ElsfkMode::Classic);
  ASSERT_TRUE(board->start());
  ElsfkTetromino* piece = board->current();
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(piece->col, 0);
  EXPECT_EQ(piece->row, 20);  // made at row 21, dropped once
  EXPECT_TRUE(piece->hasGhost);
  EXPECT_EQ(piece->landingRow, 0);
  // The spawned type varies, so a bar is put in its place: one column wide, it can go from column
  // 0 to column 9, which is nine moves.
  placePiece(kBar, 0, 20);
  EXPECT_FALSE(board->right());
  int moves = 0;
  while (board->left()) ++moves;
  EXPECT_EQ(moves, 9);
  EXPECT_EQ(queued.size(), 1u);
}

TEST_F(ElsfkBoard, OnlyTheLowestRunOfFullRowsIsClearedPerLanding) {
  makeBoard(ElsfkMode::Classic);
  ASSERT_TRUE(board->start());
  // Row 3 lacks columns 0 and 1, so the bar cannot complete it. That leaves an open row between
  // the full rows 2 and 4, and they do not form one run.
  board->rowMasks[1] = 1;
  board->rowMasks[2] = elsfk::kFullRow & ~1;
  board->rowMasks[3] = elsfk::kFullRow & ~3;
  board->rowMasks[4] = elsfk::kFullRow & ~1;
  placePiece(kBar, 0, 2);  // upright in column 0, rows 2-5: completes rows 2 and 4
  ASSERT_TRUE(board->addToBg());
  EXPECT_EQ(board->lastCleared, 1);
  EXPECT_EQ(globals.isClear, 1);
  EXPECT_EQ(board->rowMasks[2], elsfk::kFullRow & ~2);
  EXPECT_EQ(board->rowMasks[3], elsfk::kFullRow);  // row 4, now lower, waits

  board->addNewTetromino();
  // This square lies far above the full row and completes nothing itself; its landing only makes
  // the board look for full rows again, and the waiting one goes.
  placePiece(kSquare, 8, 10);
  ASSERT_TRUE(board->addToBg());
  EXPECT_EQ(board->lastCleared, 1);
  EXPECT_EQ(board->rowMasks[3], 1);  // the old row 5 holds the bar's top cell
  EXPECT_EQ(cleared, (std::vector<int>{1, 1}));
}

TEST_F(ElsfkBoard, LandingReportsZeroClearsAndSendsTheUndoEvent) {
  makeBoard(ElsfkMode::Classic);
  ASSERT_TRUE(board->start());
  board->takeEvents();
  // addToBg fixes the piece where it stands, with no test for support below, so the square can be
  // put straight on the two top rows, 18 and 19.
  placePiece(kSquare, 8, 18);  // shape rows 2 and 3 would be rows 20 and 21: empty
  ASSERT_TRUE(board->addToBg());
  EXPECT_EQ(cleared, std::vector<int>{0});
  EXPECT_EQ(globals.isClear, 0);
  EXPECT_EQ(board->rowMasks[18], 3 << 8);
  EXPECT_EQ(board->rowMasks[19], 3 << 8);
  EXPECT_EQ(board->landedCells.size(), 4u);
  EXPECT_EQ(board->skipNextSave, 0);
  EXPECT_EQ(globals.parsentMaxRow, 0);
  EXPECT_TRUE(sentBackStep(board->takeEvents()));
}

TEST_F(ElsfkBoard, LandingAboveTheTopEndsTheGame) {
  struct Case {
    ElsfkMode mode;
    int type;
    int row;
    bool lands;
  };
  // In Classic the top cell must stay below row 20: a bar at row 16 ends on 19 and lands, a square
  // at 19 reaches 20 and ends the game. Stage stops lower, with a square landing at row 13 but not
  // at row 14.
  const Case cases[] = {
      {ElsfkMode::Stage, kSquare, 13, true},
      {ElsfkMode::Stage, kSquare, 14, false},
      {ElsfkMode::Classic, kSquare, 19, false},
      {ElsfkMode::Classic, kBar, 17, false},  // upright: its top cell would be row 20
      {ElsfkMode::Classic, kBar, 16, true},
  };
  for (const Case& c : cases) {
    makeBoard(c.mode);
    globals.manda_level = 1;
    ASSERT_TRUE(board->start());
    // The counter belongs to the fixture and not to the board, so it would carry over from the
    // case before.
    overs = 0;
    // Without a cell underneath, setNextTetromino would let the piece fall on instead of landing
    // it.
    board->rowMasks[c.row - 1] = 1;  // something to rest on
    placePiece(c.type, 0, c.row);
    board->setNextTetromino();
    EXPECT_EQ(overs, c.lands ? 0 : 1) << "mode " << static_cast<int>(c.mode) << " row " << c.row;
    EXPECT_EQ(board->isGameOver(), !c.lands);
  }
}

TEST_F(ElsfkBoard, AfterAFailedLandingThePieceStaysAndTheUndoDoesNothing) {
  makeBoard(ElsfkMode::Stage);
  globals.manda_level = 1;
  ASSERT_TRUE(board->start());
  board->rowMasks[13] = 1;
  placePiece(kBar, 0, 14, 1);  // flat on row 14: above the pattern stage's limit
  board->setNextTetromino();
  ASSERT_EQ(overs, 1);
  // Each spawn reports the queue once, so an unchanged size later proves that no new piece was
  // made.
  const size_t spawns = queued.size();
  EXPECT_FALSE(board->left());
  EXPECT_FALSE(board->right());
  EXPECT_FALSE(board->roration());
  board->deleBlack();
  // Long enough for a running chain to drop or land the piece again; the unchanged place and the
  // single game-over call show that it has stopped.
  board->advance(10.0f);
  ASSERT_NE(board->current(), nullptr);
  EXPECT_EQ(board->current()->col, 0);
  EXPECT_EQ(board->current()->row, 14);
  EXPECT_EQ(board->current()->rotation, 1);
  EXPECT_EQ(queued.size(), spawns);
  EXPECT_EQ(overs, 1);
  EXPECT_EQ(board->chain().phase(), ElsfkDropChain::Phase::Stopped);
}

TEST_F(ElsfkBoard, AFullPatternRowWaitsForTheFirstLanding) {
  makeBoard(ElsfkMode::Stage);
  globals.manda_level = 2;  // starts with "1111111111" at the bottom
  ASSERT_TRUE(board->start());
  EXPECT_EQ(board->rowMasks[0], elsfk::kFullRow);
  EXPECT_EQ(board->rowMasks[1], 0b1100000011);
  EXPECT_TRUE(cleared.empty());
  // Fills columns 4 and 5 on rows 1 and 2. Nothing new is completed, but the landing clears the
  // full row 0, and row 1, now 1100110011, moves down into its place.
  placePiece(kSquare, 4, 1);
  ASSERT_TRUE(board->addToBg());
  EXPECT_EQ(board->lastCleared, 1);
  EXPECT_EQ(board->rowMasks[0], 0b1100110011);
}

TEST_F(ElsfkBoard, SpecialCellsOfClearedRowsAreCountedWithTheCleanSound) {
  makeBoard(ElsfkMode::Classic);
  globals.g_isSetSound = 1;
  ASSERT_TRUE(board->start());
  // The square supplies the two missing columns of rows 0 and 1, so both clear together. Of their
  // cells 9001, 9002 and 9004 count as special and 9003 does not, which makes 3. Cell 9005 sits in
  // row 2, is not counted and must come down two rows with its mask. The ids are set by hand to
  // tell the cells apart.
  board->rowMasks[0] = elsfk::kFullRow & ~3;
  board->rowCells[0] = {{5, ElsfkCell::Kind::Special, 0, 9001},
                        {6, ElsfkCell::Kind::Special, 0, 9002},
                        {7, ElsfkCell::Kind::Pattern, 0, 9003}};
  board->rowMasks[1] = elsfk::kFullRow & ~3;
  board->rowCells[1] = {{4, ElsfkCell::Kind::Special, 0, 9004}};
  board->rowMasks[2] = 1 << 9;
  board->rowCells[2] = {{9, ElsfkCell::Kind::Special, 0, 9005}};
  board->takeEvents();
  placePiece(kSquare, 0, 0);
  ASSERT_TRUE(board->addToBg());
  EXPECT_EQ(board->lastCleared, 2);
  EXPECT_EQ(globals.NowSpecicalBlocks, 3);
  EXPECT_EQ(board->rowMasks[0], 1 << 9);
  ASSERT_EQ(board->rowCells[0].size(), 1u);
  EXPECT_EQ(board->rowCells[0][0].id, 9005);
  EXPECT_TRUE(board->rowCells[1].empty());
  EXPECT_TRUE(played(board->takeEvents(), "music/clean.mp3"));
}

TEST_F(ElsfkBoard, UndoRestoresTheWellAndRemovesExactlyTheLandedCells) {
  makeBoard(ElsfkMode::Level);
  store.setInt(keys::blocks::kAtPresentLevel, 6);
  ASSERT_TRUE(board->start());
  const elsfk::RowMasks masksBefore = board->rowMasks;
  // Equal masks would not show which cells were removed, so the ids are compared too, in order.
  std::vector<int> idsBefore;
  for (const auto& row : board->rowCells) {
    for (const ElsfkCell& cell : row) idsBefore.push_back(cell.id);
  }
  // The level's pattern takes rows 0 to 4; the square lands on rows 5 and 6 and completes no row,
  // so the undo has only the four landed cells to take out.
  placePiece(kSquare, 0, 5);
  ASSERT_TRUE(board->addToBg());
  // The next piece has already spawned when the undo runs, as undoing must work after the landing
  // is over.
  board->addNewTetromino();
  ASSERT_EQ(board->landedCells.size(), 4u);

  board->deleBlack();
  EXPECT_EQ(board->rowMasks, masksBefore);
  std::vector<int> idsAfter;
  for (const auto& row : board->rowCells) {
    for (const ElsfkCell& cell : row) idsAfter.push_back(cell.id);
  }
  EXPECT_EQ(idsAfter, idsBefore);
  EXPECT_TRUE(board->landedCells.empty());
  EXPECT_EQ(board->skipNextSave, 1);
  ASSERT_NE(board->current(), nullptr);
}

TEST_F(ElsfkBoard, TheTwoSpawnsAfterAnUndoHaveTheSameType) {
  makeBoard(ElsfkMode::Level);
  store.setInt(keys::blocks::kAtPresentLevel, 2);
  ASSERT_TRUE(board->start());
  // Lands the current type at row 12, clear of the pattern. ASSERT_TRUE returns from the function
  // it stands in, so the lambda must return void, and a failure leaves only the lambda and not the
  // test.
  auto landHigh = [this] {
    placePiece(board->current()->type, 3, 12);
    ASSERT_TRUE(board->addToBg());
    board->addNewTetromino();
  };
  landHigh();
  board->deleBlack();
  globals.isFH = 1;  // as the game screen does after an undo
  landHigh();
  const int first = board->current()->type;
  const auto queueAfterFirst = board->nextTypes;
  landHigh();
  EXPECT_EQ(board->current()->type, first);
  // The repeated type does not hold the queue back: it still moves up by one, so its former second
  // entry is now in front.
  EXPECT_EQ(board->nextTypes[0], queueAfterFirst[1]);
  EXPECT_EQ(globals.isFH, 0);
}

TEST_F(ElsfkBoard, EachPieceHasTheColourItsPreviewShowed) {
  makeBoard(ElsfkMode::Classic);
  // The screen's preview: three pieces for the first queue, then one for each new third type.
  std::vector<int> previewColours;
  // Replaces the fixture's recorder, and must be set before start, which reports the first queue.
  board->nextCallback = [&](const std::array<int, 3>& types) {
    const size_t count = previewColours.empty() ? 3 : 1;
    for (size_t i = 3 - count; i < 3; ++i) {
      previewColours.push_back(
          ElsfkTetromino::create(types[i], 20, board->rowMasks, false, globals, random)->colour);
    }
  };
  ASSERT_TRUE(board->start());
  for (int spawn = 2; spawn <= 30; ++spawn) {
    placePiece(kSquare, 4, 5);
    ASSERT_TRUE(board->addToBg());
    // The next square goes to the same cells, so the well is emptied by hand after each landing.
    board->rowMasks.fill(0);
    board->addNewTetromino();
    ASSERT_NE(board->current(), nullptr);
    // The first piece is in play before the previews that are compared, so spawn 2 matches preview
    // 0 and spawn 30 matches preview 28.
    EXPECT_EQ(board->current()->colour, previewColours[spawn - 2]) << "spawn " << spawn;
  }
}

TEST_F(ElsfkBoard, TheChainDropsRestsThenLandsAndSpawns) {
  makeBoard(ElsfkMode::Classic);
  globals.g_isSetSound = 1;
  globals.isLongTounch = 1;
  ASSERT_TRUE(board->start());
  board->dropInterval = 0.5f;
  // Restarted after the interval is set, so the two steps of 0.25 seconds below add up to exactly
  // one drop of 0.5.
  board->restartDrop();
  placePiece(kSquare, 4, 1);
  board->advance(0.25f);
  EXPECT_EQ(board->current()->row, 1);
  board->advance(0.25f);
  EXPECT_EQ(board->current()->row, 0);
  board->advance(0.5f);  // the drop fails: the piece rests
  EXPECT_EQ(board->chain().phase(), ElsfkDropChain::Phase::Resting);
  EXPECT_TRUE(played(board->takeEvents(), "music/down.mp3"));

  board->pasueDrop();
  // Far longer than the rest lasts: while paused the time must not count, or the piece would land
  // here.
  board->advance(5.0f);
  EXPECT_EQ(board->rowMasks[0], 0);
  board->continueDrop();
  board->advance(ElsfkDropChain::kRestSeconds);
  EXPECT_EQ(board->rowMasks[0], 0b0000110000);
  EXPECT_EQ(board->current()->row, 20);
  EXPECT_EQ(board->chain().phase(), ElsfkDropChain::Phase::Falling);
}

TEST_F(ElsfkBoard, AHardDropLandsAtTheGhostAtOnceAndClearsAsALanding) {
  makeBoard(ElsfkMode::Classic);
  globals.g_isSetSound = 1;
  ASSERT_TRUE(board->start());
  board->rowMasks[0] = elsfk::kFullRow & ~0b11;  // the square at column 0 completes row 0
  board->rowMasks[3] = 0b1000;                   // a ledge that is not in its way
  placePiece(kSquare, 0, 15);
  board->takeEvents();
  const size_t spawns = queued.size();

  ASSERT_TRUE(board->hardDrop());
  EXPECT_EQ(cleared, std::vector<int>{1});
  EXPECT_EQ(board->rowMasks[0], 0b11);  // the square's upper row, moved down by the clear
  EXPECT_EQ(board->rowMasks[2], 0b1000);
  // All four landed cells stay on record, though two of them went with the cleared row.
  EXPECT_EQ(board->landedCells.size(), 4u);
  // The next piece is there without any call to advance, so a hard drop skips the rest and spawns
  // at once.
  EXPECT_EQ(queued.size(), spawns + 1);
  EXPECT_EQ(board->current()->row, 20);
  EXPECT_TRUE(played(board->takeEvents(), "music/down.mp3"));

  board->pasueDrop();
  EXPECT_FALSE(board->hardDrop());
  board->continueDrop();
  board->onGameOver();
  EXPECT_FALSE(board->hardDrop());
}

TEST_F(ElsfkBoard, APieceMovedOffALedgeDuringTheRestFallsOn) {
  makeBoard(ElsfkMode::Classic);
  ASSERT_TRUE(board->start());
  board->rowMasks[4] = 1;
  placePiece(kBar, 0, 5);
  board->tetrominoMove();
  ASSERT_EQ(board->chain().phase(), ElsfkDropChain::Phase::Resting);
  // In column 1 nothing lies under the bar any more, so the landing step must test the drop again:
  // it moves the piece from row 5 to row 4 and goes back to falling.
  ASSERT_TRUE(board->left());
  board->setNextTetromino();
  EXPECT_EQ(board->current()->row, 4);
  EXPECT_EQ(board->chain().phase(), ElsfkDropChain::Phase::Falling);
}

TEST_F(ElsfkBoard, SpawningWhileWonPausesTheBoard) {
  makeBoard(ElsfkMode::Classic);
  ASSERT_TRUE(board->start());
  // With the win flag set the piece is still made, but the board pauses itself, so the time given
  // below moves nothing.
  globals.isWin = 1;
  board->addNewTetromino();
  EXPECT_EQ(board->paused, 1);
  const int row = board->current()->row;
  board->advance(10.0f);
  EXPECT_EQ(board->current()->row, row);
}

TEST_F(ElsfkBoard, AnOverflowingWellEndsTheGameThroughTheChain) {
  makeBoard(ElsfkMode::Classic);
  ASSERT_TRUE(board->start());
  // Blocks the new piece from its first drop. Column 9 stays open, since a full row could be
  // cleared and make room.
  board->rowMasks[19] = elsfk::kFullRow & ~(1 << 9);
  board->advance(board->dropInterval);
  EXPECT_EQ(board->chain().phase(), ElsfkDropChain::Phase::Resting);
  board->advance(ElsfkDropChain::kRestSeconds);
  EXPECT_EQ(overs, 1);
  EXPECT_TRUE(board->isGameOver());
  EXPECT_EQ(board->chain().phase(), ElsfkDropChain::Phase::Stopped);
  board->advance(10.0f);
  EXPECT_EQ(overs, 1);
}

TEST_F(ElsfkBoard, PatternRowsLoadWithColumnZeroAtTheRight) {
  struct Case {
    const char* row;
    int32_t mask;
  };
  // The leftmost character is column 9, so "1000000000" gives 512. A digit other than 0 fills its
  // cell, so "2000000009" gives 512 + 1 = 513. A row that is not exactly ten digits gives -1, and
  // only then is a line logged.
  const Case cases[] = {{"0000000001", 1}, {"1000000000", 512}, {"2000000009", 513}, {"1111111111", 1023},
                        {"000000000", -1}, {"00000000000", -1}, {"00000a0000", -1},  {"", -1},
                        {"0000 00000", -1}};
  gh::LogRecorder::start();
  for (const Case& c : cases) {
    gh::LogRecorder::clear();
    EXPECT_EQ(ElsfkBackgroundBoard::startBlock(c.row), c.mask) << '"' << c.row << '"';
    EXPECT_EQ(gh::LogRecorder::contains("bad pattern row"), c.mask < 0) << c.row;
  }
  gh::LogRecorder::stop();
}

TEST_F(ElsfkBoard, LevelsTheTablesLackAreRefused) {
  gh::LogRecorder::start();
  makeBoard(ElsfkMode::Level);
  store.setInt(keys::blocks::kAtPresentLevel, 81);
  EXPECT_FALSE(board->start());
  EXPECT_EQ(board->current(), nullptr);
  EXPECT_TRUE(gh::LogRecorder::contains("no pattern for level 81"));
  EXPECT_FALSE(board->setLevel(0));
  // setLevel takes the mode from the globals at each call, so the same board can be asked about
  // the other tables.
  globals.selectGameType = ElsfkMode::Endgame;
  EXPECT_FALSE(board->setLevel(21));
  EXPECT_TRUE(board->setLevel(20));
  globals.selectGameType = ElsfkMode::Stage;
  EXPECT_FALSE(board->setLevel(16));
  globals.selectGameType = ElsfkMode::Classic;
  EXPECT_FALSE(board->setLevel(1));
  gh::LogRecorder::stop();
}

TEST_F(ElsfkBoard, LevelPatternCellsCarryTheirKinds) {
  makeBoard(ElsfkMode::Level);
  store.setInt(keys::blocks::kAtPresentLevel, 6);
  ASSERT_TRUE(board->start());
  EXPECT_EQ(board->levelRows.size(), 5u);
  EXPECT_EQ(board->rowMasks[1], 0b1111001111);
  EXPECT_TRUE(board->rowCells[0].empty());
  ASSERT_EQ(board->rowCells[4].size(), 2u);
  // Cells are kept in the order of the text, from left to right: in "0002002000" the first 2 is
  // the fourth character, which is column 6.
  EXPECT_EQ(board->rowCells[4][0].column, 6);
  EXPECT_EQ(board->rowCells[4][0].tag(), ElsfkCell::kSpecialTag);
  EXPECT_EQ(board->rowCells[3][0].kind, ElsfkCell::Kind::Pattern);
}

}  // namespace gh

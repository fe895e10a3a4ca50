/*
 * Drives the board without a screen. Tests place blocks with addBlock, call updateMapData so that
 * the maps match the blocks, then run a single step such as a touch, a fall or a clear. What the
 * step did is read from the blocks and from takeEvents, which hands over the events gathered so
 * far and empties the queue. The later tests follow the random stream that picks row patterns, and
 * the first board built from them.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <set>

#include "RowsFixture.h"
#include "support/LogCapture.h"

namespace gh {

namespace {
using namespace rows_test;
using Kind = turkeyEvent::Kind;

// Patterns of two one-cell blocks at columns 0 and 7, unless a test needs another.
BoardFixture plainBoard(int level = 1) { return BoardFixture(samePatterns("0,0", "0,7"), level); }

TEST(turkeyBoardMaps, MarkEveryCellOfEveryBlockButStayEmptyForASingleBlock) {
  BoardFixture f = plainBoard();
  // The arguments are shape index, row, column and colour. The index is the width minus one, so 2
  // makes a three-cell block.
  const int wide = f.board.addBlock(2, 4, 5, 0);  // three cells at (4, 5…7)
  f.board.updateMapData();
  // The maps count as empty here although a block is on the board. Tests that need live maps
  // therefore add a second block somewhere.
  EXPECT_TRUE(f.board.isRemoveAll()) << "one block alone leaves the maps empty";

  f.board.addBlock(0, 0, 0, 1);
  f.board.updateMapData();
  EXPECT_FALSE(f.board.isRemoveAll());
  for (int c = 0; c < turkeyBoard::kCols; ++c) {
    // Each covered cell holds a 1 in one map and the full width of its block in the other, so
    // columns 5, 6 and 7 all read 3.
    EXPECT_EQ(f.board.occupancy()[4][c], c >= 5 ? 1 : 0) << c;
    EXPECT_EQ(f.board.widths()[4][c], c >= 5 ? 3 : 0) << c;
  }
  EXPECT_EQ(f.board.occupancy()[0][0], 1);
  EXPECT_EQ(f.board.findBlock(wide)->type(), 3);
  // The id 0 means that nothing was added; the four shapes have indexes 0 to 3.
  EXPECT_EQ(f.board.addBlock(4, 0, 0, 0), 0) << "shape index outside the role list";
}

TEST(turkeyBoardMaps, CellsOutsideTheGridAreNeverMarked) {
  BoardFixture f = plainBoard();
  f.board.addBlock(3, 0, 6, 0);   // four cells from column 6: only 6 and 7 are on the grid
  f.board.addBlock(0, 10, 0, 0);  // above the top row
  f.board.addBlock(1, -1, 3, 0);  // below the bottom row
  f.board.updateMapData();
  EXPECT_EQ(f.board.occupancy()[0][6], 1);
  EXPECT_EQ(f.board.occupancy()[0][7], 1);
  EXPECT_EQ(f.board.occupancy()[0][5], 0);
  // A block lying above the top row does not by itself end the game when the maps are rebuilt.
  EXPECT_FALSE(f.board.isGameOver());
}

struct SlideCase {
  const char* name;
  int width;
  int col;
  int neighbourCol;  // a one-cell block in the same row, or −1
  // The last column the finger reaches; 8 and -1 lie just off the grid.
  int toCol;
  // The column of the block's leftmost cell after the drag.
  int expectedCol;
};

TEST(turkeyBoardSlide, MovesAreBlockedByTheEdgesAndByNeighbours) {
  const SlideCase cases[] = {
      {"one cell at the right edge", 1, 7, -1, 8, 7},
      {"four cells at the right edge", 4, 4, -1, 7, 4},
      {"two cells one short of the edge", 2, 5, -1, 7, 6},
      {"at the left edge", 3, 0, -1, -1, 0},
      {"free to the left", 3, 2, -1, 1, 1},
      {"neighbour on the right", 2, 2, 4, 5, 2},
      {"neighbour on the left", 2, 3, 2, 1, 3},
      {"neighbour one cell away", 1, 3, 5, 6, 4},
  };
  for (const SlideCase& c : cases) {
    BoardFixture f = plainBoard();
    const int block = f.board.addBlock(c.width - 1, 2, c.col, 0);
    if (c.neighbourCol >= 0) f.board.addBlock(0, 2, c.neighbourCol, 0);
    f.board.addBlock(0, 0, 0, 0);  // keeps the maps live
    f.board.updateMapData();
    ASSERT_TRUE(f.board.touchBegan(cellCentreX(c.col), cellCentreY(2))) << c.name;
    const int step = c.toCol > c.col ? 1 : -1;
    // The test for the end comes after the move, so the finger also visits toCol. With two cells
    // at column 5, column 6 is still inside the block and changes nothing; column 7 pulls it one
    // step to 6, where it fills 6 and 7.
    for (int col = c.col + step;; col += step) {
      f.board.touchMoved(dragX(col), cellCentreY(2));
      if (col == c.toCol) break;
    }
    // Read before the release, because letting go after a slide may start a settle that changes
    // the board.
    EXPECT_EQ(f.board.findBlock(block)->col, c.expectedCol) << c.name;
    f.board.touchEnded();
  }
}

TEST(turkeyBoardSlide, AFastDragMovesOneColumnPerMoveAndInsideTheBlockIsNoMove) {
  BoardFixture f = plainBoard();
  const int block = f.board.addBlock(1, 0, 1, 0);  // cells 1 and 2
  f.board.addBlock(0, 5, 0, 0);
  f.board.updateMapData();
  ASSERT_TRUE(f.board.touchBegan(cellCentreX(1), cellCentreY(0)));
  f.board.touchMoved(dragX(2), cellCentreY(0));  // still over the block's own cells
  EXPECT_EQ(f.board.findBlock(block)->col, 1);
  // The finger jumps to column 6, yet each call moves the block by one: from 1 to 2, and from 2 to
  // 3 on the repeat.
  f.board.touchMoved(dragX(6), cellCentreY(0));
  EXPECT_EQ(f.board.findBlock(block)->col, 2);
  f.board.touchMoved(dragX(6), cellCentreY(0));
  EXPECT_EQ(f.board.findBlock(block)->col, 3);
  const auto slid = ofKind(f.board.takeEvents(), Kind::BlockSlid);
  // Two slides from three moves: the one inside the block left no event.
  ASSERT_EQ(slid.size(), 2u);
  EXPECT_EQ(slid[1].col, 3);
  // The block now covers columns 3 and 4. The slide kept the map up to date by itself, with no
  // call to updateMapData.
  EXPECT_EQ(f.board.occupancy()[0][4], 1);
  EXPECT_EQ(f.board.occupancy()[0][2], 0);
}

TEST(turkeyBoardSlide, TouchesSelectNothingWhileSettlingDuringAPropOrAfterTheEnd) {
  BoardFixture f = plainBoard();
  f.board.addBlock(0, 0, 3, 0);
  f.board.addBlock(0, 0, 5, 0);
  f.board.updateMapData();
  EXPECT_FALSE(f.board.touchBegan(cellCentreX(2), cellCentreY(0))) << "no block there";
  // Each round sets exactly one of the three flags and clears the other two, so each is shown to
  // refuse the touch alone.
  for (int flag = 0; flag < 3; ++flag) {
    f.board.setBusy(flag == 0);
    f.board.setPropActive(flag == 1);
    f.board.setGameOver(flag == 2);
    EXPECT_FALSE(f.board.touchBegan(cellCentreX(3), cellCentreY(0))) << flag;
    EXPECT_EQ(f.board.selectedBlock(), nullptr);
  }
  // The last round left this flag set. With it cleared none remains, and the same touch selects
  // the block.
  f.board.setGameOver(false);
  EXPECT_TRUE(f.board.touchBegan(cellCentreX(3), cellCentreY(0)));
}

// A block's box holds its edges; on a line shared by two boxes the block made first is taken.
TEST(turkeyBoardSlide, ATouchOnAnEdgeSelectsTheFirstBlockWhoseBoxHoldsIt) {
  struct Case {
    float x, y;
    int expected;  // index into the blocks made below, or -1 for none
  };
  // In row 0 the boxes span x from 223 to 273 and from 273 to 323, with y from 285 to 335. At x
  // 273 both hold the point and the block at column 3 was made first, while half a unit beyond the
  // outer edges no box holds it.
  const Case cases[] = {
      {273, 300, 0},  // between columns 3 and 4 of row 0
      {323, 300, 1},  // right edge of the block at column 4
      {300, 335, 1},  // between rows 0 and 1 over column 4
      {223, 285, 0},  // bottom-left corner of the block at column 3
      {323.5f, 300, -1}, {222.5f, 300, -1},
  };
  for (const Case& c : cases) {
    // A new board for each case, so that no selection is carried over from the one before.
    BoardFixture f = plainBoard();
    const int ids[] = {f.board.addBlock(0, 0, 3, 0), f.board.addBlock(0, 0, 4, 0),
                       f.board.addBlock(0, 1, 4, 0)};
    f.board.updateMapData();
    EXPECT_EQ(f.board.touchBegan(c.x, c.y), c.expected >= 0) << c.x << "," << c.y;
    const turkeyBlock* selected = f.board.selectedBlock();
    EXPECT_EQ(selected ? selected->id : -1, c.expected >= 0 ? ids[c.expected] : -1) << c.x << "," << c.y;
  }
}

TEST(turkeyBoardSlide, ADragEndingInItsStartCellOnlyPlaysTheMoveSound) {
  BoardFixture f = plainBoard();
  const int block = f.board.addBlock(0, 0, 3, 0);
  f.board.addBlock(0, 2, 0, 0);  // would fall if a settle ran
  f.board.updateMapData();
  ASSERT_TRUE(f.board.touchBegan(cellCentreX(3), cellCentreY(0)));
  // The block really goes to column 4 and back to 3. What counts at the release is where it ended,
  // not that it moved.
  f.board.touchMoved(dragX(4), cellCentreY(0));
  f.board.touchMoved(dragX(3), cellCentreY(0));
  f.board.touchEnded();
  EXPECT_EQ(f.board.findBlock(block)->col, 3);
  const auto events = f.board.takeEvents();
  EXPECT_EQ(sounds(events), std::vector<std::string>{turkeyBoard::kMoveSound});
  EXPECT_TRUE(ofKind(events, Kind::Teeth).empty());
  EXPECT_FALSE(f.board.busy());
  // A drag that changes nothing brings no new row and starts no wait, and the block hanging in row
  // 2 stays on the board.
  EXPECT_FALSE(f.board.rowPending());
  EXPECT_FALSE(f.board.pendingWait());
  EXPECT_EQ(f.board.blocks().size(), 2u);
}

TEST(turkeyBoardSlide, ATapWithoutMovingStartsNothing) {
  BoardFixture f = plainBoard();
  f.board.addBlock(0, 0, 3, 0);
  f.board.addBlock(0, 0, 5, 0);
  f.board.updateMapData();
  // Drops the events from setting up the board, so anything found after the tap would come from
  // the tap.
  f.board.takeEvents();
  ASSERT_TRUE(f.board.touchBegan(cellCentreX(3), cellCentreY(0)));
  f.board.touchEnded();
  EXPECT_TRUE(f.board.takeEvents().empty());
  EXPECT_FALSE(f.board.busy());
}

TEST(turkeyBoardFall, EveryBlockFallsAsFarAsItCan) {
  BoardFixture f = plainBoard();
  const int base = f.board.addBlock(3, 0, 0, 0);   // (0, 0…3)
  const int tower = f.board.addBlock(0, 5, 1, 0);  // lands on the base, in row 1
  const int wide = f.board.addBlock(2, 7, 2, 0);   // (7, 2…4): lands on the base too
  const int free = f.board.addBlock(1, 3, 6, 0);   // falls to row 0
  f.board.updateMapData();
  // is_moveRole only asks whether something can fall; moveRoleByMapData does the falling and goes
  // on until nothing can.
  ASSERT_TRUE(f.board.is_moveRole());
  f.board.moveRoleByMapData();
  EXPECT_FALSE(f.board.is_moveRole());
  EXPECT_EQ(f.board.findBlock(base)->row, 0);
  EXPECT_EQ(f.board.findBlock(tower)->row, 1);
  EXPECT_EQ(f.board.findBlock(free)->row, 0);
  EXPECT_EQ(f.board.findBlock(wide)->row, 1) << "held by the base under column 2 and 3";
  // A fall leaves one event per row: the tower drops from 5 to 1, the wide block from 7 to 1 and
  // the free one from 3 to 0.
  EXPECT_EQ(ofKind(f.board.takeEvents(), Kind::BlockFell).size(), 4u + 6u + 3u);
  EXPECT_FALSE(f.board.moveDown(1, 5)) << "no block starts there";
}

TEST(turkeyBoardFall, AWideBlockNeedsEveryCellBelowItEmpty) {
  BoardFixture f = plainBoard();
  f.board.addBlock(0, 0, 7, 0);
  const int wide = f.board.addBlock(3, 1, 4, 0);  // (1, 4…7), resting on column 7 only
  f.board.updateMapData();
  EXPECT_FALSE(f.board.is_moveRole());
  // The falling step must agree with the question above and leave the block in row 1, though three
  // of its four lower cells are empty.
  f.board.moveRoleByMapData();
  EXPECT_EQ(f.board.findBlock(wide)->row, 1);
}

TEST(turkeyBoardClear, TwoFullRowsGiveCombosOneAndTwoWithTheirSounds) {
  BoardFixture f = plainBoard();
  for (int c = 0; c < 8; c += 2) f.board.addBlock(1, 0, c, 0);  // row 0: four two-cell blocks
  f.board.addBlock(3, 1, 0, 0);
  f.board.addBlock(3, 1, 4, 0);  // row 1: two four-cell blocks
  const int stays = f.board.addBlock(0, 2, 0, 0);
  f.board.updateMapData();
  ASSERT_TRUE(f.board.is_removeRole());
  f.board.removeRole();
  const auto events = f.board.takeEvents();
  const auto combos = ofKind(events, Kind::Combo);
  ASSERT_EQ(combos.size(), 2u);
  // The combo value counts the rows cleared within one call, so the second row gets 2 and the
  // combo sound in place of the plain one.
  EXPECT_EQ(combos[0].value, 1);
  EXPECT_EQ(combos[1].value, 2);
  EXPECT_EQ(sounds(events), (std::vector<std::string>{turkeyBoard::kRemoveSound, turkeyBoard::kComboSound}));
  int points = 0;
  // A score event carries its points in width, one per cell: 4 * 2 in row 0 and 2 * 4 in row 1
  // make 16.
  for (const turkeyEvent& score : ofKind(events, Kind::Score)) points += score.width;
  EXPECT_EQ(points, 16);
  EXPECT_EQ(ofKind(events, Kind::BlockCleared).size(), 6u);
  ASSERT_EQ(f.board.blocks().size(), 1u);
  EXPECT_EQ(f.board.blocks()[0].id, stays);
  EXPECT_DOUBLE_EQ(f.board.removalWait(), turkeyBoard::kClearWaitSeconds);
}

TEST(turkeyBoardClear, NoScoreClearsWithoutPoints) {
  BoardFixture f = plainBoard();
  f.board.addBlock(3, 0, 0, 0);
  f.board.addBlock(3, 0, 4, 0);
  f.board.updateMapData();
  f.board.setNoScore(true);
  // Clears the row directly, without the check for full rows. The flag holds back the points only;
  // both blocks still leave and report it.
  f.board.removeRoleSpriteVecByRow(0);
  const auto events = f.board.takeEvents();
  EXPECT_TRUE(ofKind(events, Kind::Score).empty());
  EXPECT_EQ(ofKind(events, Kind::BlockCleared).size(), 2u);
  EXPECT_TRUE(f.board.blocks().empty());
}

TEST(turkeyBoardLightning, AWidthTwoBlockAtRowThreeColumnFourDestroysItsSixNeighbours) {
  BoardFixture f = plainBoard(2);
  const int lightning = f.board.addBlock(1, 3, 4, turkeyBlock::kLightningColour);
  // The six neighbouring cells belong to five blocks, as the one in row 2 covers two of them. It
  // must be destroyed and scored once, not once per cell.
  const std::set<int> destroyed = {
      f.board.addBlock(3, 2, 2, 0),  // covers (2, 4) and (2, 5)
      f.board.addBlock(1, 3, 2, 1),  // covers (3, 3)
      f.board.addBlock(0, 3, 6, 2),  // (3, 6)
      f.board.addBlock(0, 4, 4, 3),  // (4, 4)
      f.board.addBlock(0, 4, 5, 4),  // (4, 5)
  };
  const std::set<int> kept = {
      f.board.addBlock(0, 2, 6, 0),  // diagonal (2, 6)
      f.board.addBlock(0, 3, 7, 0),  // two cells right
      f.board.addBlock(0, 4, 3, 0),  // diagonal (4, 3)
      f.board.addBlock(0, 4, 6, 0),  // diagonal (4, 6)
      f.board.addBlock(0, 5, 4, 0),  // two rows up
  };
  f.board.updateMapData();
  f.board.setNoScore(true);  // lightning scores anyway
  f.board.lightningBlock(3, 4, 2);

  std::set<int> left;
  for (const turkeyBlock& block : f.board.blocks()) left.insert(block.id);
  EXPECT_EQ(left, kept);
  const auto events = f.board.takeEvents();
  std::set<int> flashed;
  for (const turkeyEvent& event : ofKind(events, Kind::BlockFlashed)) flashed.insert(event.blockId);
  std::set<int> expected = destroyed;
  expected.insert(lightning);
  EXPECT_EQ(flashed, expected);
  int points = 0;
  for (const turkeyEvent& score : ofKind(events, Kind::Score)) points += score.width;
  // The lightning's own 2 comes first, then the widths of the five destroyed blocks in the order
  // they were made: 11 points.
  EXPECT_EQ(points, 2 + 4 + 2 + 1 + 1 + 1);
  // One sound for each block that flashed, the lightning among them.
  EXPECT_EQ(sounds(events).size(), 6u);
  // After a flash the settle waits for the flash time, not for the time of a plain row clear.
  EXPECT_DOUBLE_EQ(f.board.removalWait(), turkeyBoard::kFlashWaitSeconds);
  EXPECT_EQ(f.board.occupancy()[2][4], 0) << "maps rebuilt";
}

TEST(turkeyBoardLightning, AClearedRowFiresItsLightningButNotOneDestroyedAsANeighbour) {
  BoardFixture f = plainBoard(2);
  // Row 0 is full with 1 + 1 + 2 + 4 cells. The first lightning fires and destroys what is above
  // it and the second lightning beside it. Being destroyed as a neighbour, the second does not
  // fire, and that is why the block above it survives.
  const int first = f.board.addBlock(0, 0, 0, turkeyBlock::kLightningColour);
  const int second = f.board.addBlock(0, 0, 1, turkeyBlock::kLightningColour);
  f.board.addBlock(1, 0, 2, 0);
  f.board.addBlock(3, 0, 4, 0);
  const int aboveFirst = f.board.addBlock(0, 1, 0, 0);
  const int aboveSecond = f.board.addBlock(0, 1, 1, 0);
  f.board.updateMapData();
  f.board.removeRole();
  std::set<int> left;
  for (const turkeyBlock& block : f.board.blocks()) left.insert(block.id);
  EXPECT_EQ(left, std::set<int>{aboveSecond});
  std::set<int> flashed;
  for (const turkeyEvent& event : ofKind(f.board.takeEvents(), Kind::BlockFlashed))
    flashed.insert(event.blockId);
  // The two plain blocks of the row are cleared without a flash.
  EXPECT_EQ(flashed, (std::set<int>{first, second, aboveFirst}));
}

TEST(turkeyBoardTeeth, TheFirstEmptyRowFromTheBottom) {
  BoardFixture f = plainBoard();
  EXPECT_EQ(f.board.toothActionRow(), 0);
  // One block is enough to make a row count as occupied, so rows 0 to 5 are taken and 6 is the
  // first empty one.
  for (int r = 0; r < 6; ++r) f.board.addBlock(0, r, r, 0);
  f.board.updateMapData();
  EXPECT_EQ(f.board.toothActionRow(), 6);
  for (int r = 6; r < 10; ++r) f.board.addBlock(0, r, 0, 0);
  f.board.updateMapData();
  // A full board gives 0 as well, the same answer as an empty one, so the result alone does not
  // tell them apart.
  EXPECT_EQ(f.board.toothActionRow(), 0) << "no empty row";
}

// Oracle: the C library's own generator, drawn from in turn: the group chance, then the group and
// its member (or the member of the first group).
int nextPosition(int level) {
  // Percent chance of a hard pattern by level; levels above 6 use the last entry.
  const int hard[] = {0, 0, 0, 5, 8, 12, 15};
  // Percent figure for the group of positions 1 to 29, again by level up to 6.
  const int first[] = {0, 0, 5, 5, 8, 10, 10};
  const long c = lrand48() % 100;
  if (c < hard[std::min(level, 6)]) {
    // The group is drawn before its member, in separate statements, because the order of the draws
    // is part of what is compared. The results fall in 70 to 78, 114 to 132 or 176 to 180.
    const long k = lrand48() % 3;
    const long member = lrand48();
    return k == 0 ? 70 + member % 9 : k == 1 ? 114 + member % 19 : 176 + member % 5;
  }
  // The comparison is strict, so level 6 takes c from 91 to 99, nine values and not ten. Level 1
  // would need c above 100, which cannot occur. This branch uses two draws where the others use
  // three, and a different number would shift everything drawn after it.
  if (c > 100 - first[std::min(level, 6)]) return 1 + lrand48() % 29;
  const long k = lrand48() % 3;
  const long member = lrand48();
  return k == 0 ? 30 + member % 40 : k == 1 ? 79 + member % 35 : 133 + member % 43;
}

TEST(turkeyBoardPatterns, TheBoardSeedsOnceFromItsSecondAndTheStreamThenDrawsEachStepInTurn) {
  for (int64_t second : {1481241600LL, 1500000000LL}) {
    for (int level : {1, 2, 3, 6}) {
      Random random(7);
      Clock clock;
      // The extra 999 milliseconds must not matter: the seed is made from the whole second.
      clock.setMillis(second * 1000 + 999);
      // Drawing positions needs no shapes or patterns, so both lists stay empty.
      const std::vector<std::shared_ptr<turkeyRole>> roles;
      const std::vector<turkeyLevel> levels;
      turkeyBoard board(random, clock, level, levels, roles);
      // Repeats the board's seeding: seed 7 gives one draw, and that draw combined with the second
      // by exclusive or becomes the seed of the stream. From there the two must agree draw by
      // draw, so one step too many or too few shows up at once.
      srand48(7);
      srand48(static_cast<long>(second ^ lrand48()));
      for (int draw = 0; draw < 50; ++draw)
        ASSERT_EQ(board.randNum(level), nextPosition(level))
            << second << " level " << level << " draw " << draw;
    }
  }
}

TEST(turkeyBoardPatterns, EveryPositionCanBeDrawnAndRowsOfOneSecondDiffer) {
  Random random(1);
  Clock clock;
  clock.setMillis(1481241600000);
  const std::vector<std::shared_ptr<turkeyRole>> roles;
  const std::vector<turkeyLevel> levels;
  turkeyBoard board(random, clock, 6, levels, roles);
  std::set<int> drawn;
  std::vector<int> inOneSecond;
  // Level 6 is used because it can reach all three kinds of group. The rarest positions, 114 to
  // 132, share a third of 15 percent among 19, so each is expected about 53 times in 20000 draws.
  for (int draw = 0; draw < 20000; ++draw) {
    const int position = board.randNum(6);
    drawn.insert(position);
    if (draw < 10) inOneSecond.push_back(position);
  }
  // Pattern 0 is the hammer's: the generator addresses 1-180 only.
  EXPECT_EQ(drawn.size(), 180u);
  EXPECT_EQ(*drawn.begin(), 1);
  EXPECT_EQ(*drawn.rbegin(), 180);
  for (int hard : {71, 72, 74, 75, 77, 78}) EXPECT_TRUE(drawn.count(hard)) << hard;
  EXPECT_GT(std::set<int>(inOneSecond.begin(), inOneSecond.end()).size(), 1u) << "the clock never moved";
}

TEST(turkeyBoardPatterns, TwoBoardsMadeInTheSameSecondDealDifferentRows) {
  BoardFixture first(samePatterns("0,1,2", "0,2,5"), 2);
  // The fixtures share a fixed clock second; the process stream goes on between them.
  turkeyBoard second(first.random, first.clock, 2, first.levels, first.roles);
  ASSERT_TRUE(first.board.initMap());
  ASSERT_TRUE(second.initMap());
  // The patterns are all alike, so only the colours can show that the two boards were dealt
  // differently.
  auto colours = [](const turkeyBoard& board) {
    std::vector<int> found;
    for (const turkeyBlock& block : board.blocks()) found.push_back(block.colour);
    return found;
  };
  EXPECT_NE(colours(first.board), colours(second));
}

TEST(turkeyBoardPatterns, GroupsFollowTheLevel) {
  Random random;
  Clock clock;
  const std::vector<std::shared_ptr<turkeyRole>> roles;
  const std::vector<turkeyLevel> levels;
  turkeyBoard board(random, clock, 1, levels, roles);
  auto isHard = [](int p) {
    return (p >= 70 && p <= 78) || (p >= 114 && p <= 132) || (p >= 176 && p <= 180);
  };
  auto isEasy = [](int p) { return p >= 1 && p <= 29; };
  struct Tally {
    int hard = 0, easy = 0, normal = 0;
  };
  auto tally = [&](int level) {
    Tally t;
    // The clock moves one second per draw while the board stays the same, so the shares come from
    // one continuing stream.
    for (int64_t second = 1481241600; second < 1481241600 + 4000; ++second) {
      clock.setMillis(second * 1000);
      const int p = board.randNum(level);
      EXPECT_TRUE(p >= 1 && p <= 180) << p;
      (isHard(p) ? t.hard : isEasy(p) ? t.easy : t.normal)++;
    }
    return t;
  };
  const Tally one = tally(1);
  // Level 1 has 0 in both tables, which leaves only the normal groups.
  EXPECT_EQ(one.hard + one.easy, 0);
  const Tally two = tally(2);
  EXPECT_EQ(two.hard, 0);
  // Four values, 96 to 99, give about 160 of 4000 draws.
  EXPECT_NEAR(two.easy, 4000 * 4 / 100, 60);  // c > 95
  const Tally six = tally(6);
  // Level 6 gives c below 15 to the hard groups, about 600 draws, and the nine values from 91 up
  // to the easy one, about 360.
  EXPECT_NEAR(six.hard, 4000 * 15 / 100, 120);
  EXPECT_NEAR(six.easy, 4000 * 9 / 100, 100);  // c > 90
}

TEST(turkeyBoardFirstBoard, RefusesShortContentAndLeavesTheBoardAlone) {
  LogCapture logs;
  // One pattern short of the 181 needed. The refusal must come before anything is placed, so the
  // board stays empty and not busy.
  BoardFixture shortList(samePatterns("0,0", "0,7", 180));
  EXPECT_FALSE(shortList.board.initMap());
  EXPECT_TRUE(shortList.board.blocks().empty());
  EXPECT_FALSE(shortList.board.busy());
  EXPECT_TRUE(logs.contains("180 row patterns, the game needs 181"));

  // Enough patterns this time, but shape 4 lies outside the list of four.
  BoardFixture badShape(samePatterns("0,4", "0,7"));
  EXPECT_FALSE(badShape.board.initMap());
  EXPECT_TRUE(logs.contains("uses shape 4"));

  // Two shapes with two rows but a single column: lists of unequal length are refused too.
  BoardFixture badLists(samePatterns("0,1", "0"));
  EXPECT_FALSE(badLists.board.initMap());
}

TEST(turkeyBoardFirstBoard, PlacesTwoPatternsWithColoursOfTheLevelAndStartsTheSettle) {
  for (int level : {1, 2}) {
    // Blocks of 1, 2 and 3 cells at columns 0, 2 and 5 fill six of the eight columns, so neither
    // row is complete.
    BoardFixture f(samePatterns("0,1,2", "0,2,5"), level);
    ASSERT_TRUE(f.board.initMap());
    EXPECT_TRUE(f.board.busy());
    ASSERT_TRUE(f.board.pendingWait());
    ASSERT_EQ(f.board.blocks().size(), 6u);
    // The first three blocks start in row 0 and are raised to row 1 to make room for the second
    // pattern, so only they leave BlockRaised events.
    EXPECT_EQ(f.board.blocks()[0].row, 1) << "the first pattern was raised";
    EXPECT_EQ(f.board.blocks()[3].row, 0);
    EXPECT_EQ(f.board.colourCount(), level == 1 ? 5 : 6);
    const auto events = f.board.takeEvents();
    EXPECT_EQ(ofKind(events, Kind::BlockAdded).size(), 6u);
    EXPECT_EQ(ofKind(events, Kind::BlockRaised).size(), 3u);
    // Colours count from zero, so level 1 uses 0 to 4 and level 2 uses 0 to 5.
    for (const turkeyBlock& block : f.board.blocks()) EXPECT_LT(block.colour, f.board.colourCount());
  }
}

}  // namespace

}  // namespace gh

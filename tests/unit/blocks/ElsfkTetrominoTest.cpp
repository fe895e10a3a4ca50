/*
 * Checks how a piece moves, rotates, collides and finds its landing row, using hand-made row masks
 * and no board. Column 0 is the right-most and row 0 the lowest, and bit n of a row's mask stands
 * for column n. A piece's col and row name the right-most column and lowest row it is placed at,
 * so moving left raises col. Moves and rotations are tried against the masks and change the piece
 * only when the new place is free.
 */
#include <gtest/gtest.h>

#include "games/blocks/ElsfkShapes.h"
#include "games/blocks/ElsfkTetromino.h"

namespace gh {

namespace {
constexpr int kBar = 2;
constexpr int kSquare = 0;
constexpr int kT = 1;

// Sets the position directly, which does not compute the landing row; a test that reads landingRow
// first calls createTargetBlockNode().
ElsfkTetromino pieceAt(int type, int col, int row, int rotation = 0) {
  ElsfkTetromino piece(type, 0);
  piece.col = col;
  piece.row = row;
  piece.rotation = rotation;
  return piece;
}
}  // namespace

TEST(ElsfkTetromino, BarAgainstTheRightWallMovesOnlyLeftAndKicksBackOnRotation) {
  const elsfk::RowMasks empty{};
  ElsfkTetromino bar = pieceAt(kBar, 0, 5);
  // The flag true means left. The bar is one column wide when upright, so from column 0 it can
  // take nine steps left and ends in column 9.
  EXPECT_FALSE(bar.move(false, empty));
  for (int i = 0; i < 9; ++i) EXPECT_TRUE(bar.move(true, empty)) << i;
  EXPECT_FALSE(bar.move(true, empty));
  EXPECT_EQ(bar.col, 9);

  // Rotation 0 shifts to column -1 (blocked); the kick to -2 is blocked, the one to 0 is taken.
  ElsfkTetromino wall = pieceAt(kBar, 0, 5);
  ASSERT_TRUE(wall.isCollision(-1, 5, 1, empty));
  ASSERT_TRUE(wall.clockwiseRotate(empty));
  EXPECT_EQ(wall.col, 0);
  EXPECT_EQ(wall.row, 5);
  EXPECT_EQ(wall.rotation, 1);
  // From rotation 1 the bar shifts +1 and stands upright again at column 1.
  ASSERT_TRUE(wall.clockwiseRotate(empty));
  EXPECT_EQ(wall.col, 1);
  EXPECT_EQ(wall.rotation, 2);
}

TEST(ElsfkTetromino, SquareNeverChangesPlaceOnRotation) {
  const elsfk::RowMasks empty{};
  ElsfkTetromino square = pieceAt(kSquare, 8, 0);
  for (int i = 1; i <= 4; ++i) {
    ASSERT_TRUE(square.clockwiseRotate(empty));
    EXPECT_EQ(square.col, 8);
    EXPECT_EQ(square.row, 0);
    // After the fourth turn the rotation wraps from 3 back to 0.
    EXPECT_EQ(square.rotation, i % 4);
  }
}

TEST(ElsfkTetromino, CollisionUsesColumnZeroAtTheRightAndIgnoresRowsAboveTheWell) {
  elsfk::RowMasks masks{};
  masks[0] = 1;  // right-most cell of the bottom row
  EXPECT_TRUE(ElsfkTetromino::collides(kSquare, 0, 0, 0, masks));
  // The square covers its own column and the next one to the left. At 1 it misses the filled cell,
  // at 8 it just fits in columns 8 and 9, and at 9 it would need a column 10.
  EXPECT_FALSE(ElsfkTetromino::collides(kSquare, 1, 0, 0, masks));
  EXPECT_FALSE(ElsfkTetromino::collides(kSquare, 8, 0, 0, masks));
  EXPECT_TRUE(ElsfkTetromino::collides(kSquare, 9, 0, 0, masks));  // leaves the well on the left
  // Columns far outside the well, and negative ones, must count as blocked even though the masks
  // have no cell there.
  EXPECT_TRUE(ElsfkTetromino::collides(kSquare, 40, 0, 0, masks));
  EXPECT_TRUE(ElsfkTetromino::collides(kSquare, -1, 5, 0, masks));
  EXPECT_TRUE(ElsfkTetromino::collides(kSquare, 3, -1, 0, masks));
  masks.fill(elsfk::kFullRow);
  // The bar is four rows high. From row 20 it lies wholly above the 20 rows of the well and meets
  // nothing; from row 19 its lowest cell is in the full top row.
  EXPECT_FALSE(ElsfkTetromino::collides(kBar, 0, 20, 0, masks));
  EXPECT_TRUE(ElsfkTetromino::collides(kBar, 0, 19, 0, masks));
}

TEST(ElsfkTetromino, RotationKicksInOrderNearSideFirstThenFarSideThenUpward) {
  // T at column 4, row 0, rotating to rotation 1 (masks 1, 3, 1 over three rows).
  struct Case {
    const char* what;
    elsfk::RowMasks masks;
    int col;
    int row;
  };
  auto blocked = [](std::initializer_list<std::pair<int, int>> cells) {
    elsfk::RowMasks masks{};
    for (auto [column, row] : cells) masks[row] |= 1 << column;
    return masks;
  };
  // At column 4 the turned piece covers column 4 in rows 0 to 2 and column 5 in row 1. A cell at
  // (4, 0) blocks that, so column 3 is tried. A further cell at (3, 1) blocks that too, so column
  // 5 is taken. With the bottom row full no sideways kick helps, and the piece ends one row up at
  // column 3.
  const Case cases[] = {
      {"free", {}, 4, 0},
      {"base blocked: d=1 toward column 3 first", blocked({{4, 0}}), 3, 0},
      {"base and column 3 blocked: column 5", blocked({{4, 0}, {3, 1}}), 5, 0},
      {"whole bottom row blocked: lifted one row",
       blocked({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}}), 3, 1},
  };
  for (const Case& c : cases) {
    ElsfkTetromino t = pieceAt(kT, 4, 0);
    ASSERT_TRUE(t.clockwiseRotate(c.masks)) << c.what;
    EXPECT_EQ(t.col, c.col) << c.what;
    EXPECT_EQ(t.row, c.row) << c.what;
    EXPECT_EQ(t.rotation, 1) << c.what;
  }
  elsfk::RowMasks full{};
  full.fill(elsfk::kFullRow);
  full[0] = 0;  // only the bottom row is free; rotation 1 needs three rows
  ElsfkTetromino stuck = pieceAt(kT, 4, 0, 2);
  // A refused rotation must leave both the rotation and the column as they were, not at the last
  // place tried.
  EXPECT_FALSE(stuck.clockwiseRotate(full));
  EXPECT_EQ(stuck.rotation, 2);
  EXPECT_EQ(stuck.col, 4);
}

TEST(ElsfkTetromino, GhostRestsOnTheFirstBlockedRowAndFollowsMoves) {
  elsfk::RowMasks masks{};
  masks[3] = 1 << 2;
  ElsfkTetromino bar = pieceAt(kBar, 2, 15);
  bar.createTargetBlockNode(masks);
  // The filled cell in row 3 of column 2 stops the bar at row 4. After the move column 3 is empty
  // down to the floor, and move() itself has brought the landing row up to date.
  EXPECT_EQ(bar.landingRow, 4);
  ASSERT_TRUE(bar.move(true, masks));
  EXPECT_EQ(bar.landingRow, 0);
}

TEST(ElsfkTetromino, SizeOfTheCurrentRotation) {
  ElsfkTetromino bar = pieceAt(kBar, 0, 0);
  // The pair is height first, then width, so a turn of the bar swaps its two numbers.
  EXPECT_EQ(bar.getTetrominoSize(), std::make_pair(4, 1));
  bar.rotation = 1;
  EXPECT_EQ(bar.getTetrominoSize(), std::make_pair(1, 4));
  EXPECT_EQ(pieceAt(kT, 0, 0).getTetrominoSize(), std::make_pair(2, 3));
}

}  // namespace gh

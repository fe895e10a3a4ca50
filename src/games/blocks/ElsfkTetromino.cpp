/*
 * Moves one falling piece through the well by testing its four shape rows as bit masks against the
 * row masks. A fall, a sideways move or a rotation first asks collides about the new place and
 * changes the piece only when that is free, so a refused step leaves it as it was. Sideways moves
 * and rotations then recompute the ghost's landing row.
 */
#include "games/blocks/ElsfkTetromino.h"

#include "games/blocks/ElsfkGlobals.h"
#include "games/blocks/ElsfkShapes.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace gh {

namespace {
constexpr int kColourCount = 5;
constexpr size_t kFallingQueueLimit = 5;
constexpr size_t kPreviewQueueIndex = 3;

// The colour a new piece takes; see the colour queue: the falling piece takes the head, a
// preview the entry it will have when it falls.
int takeColour(ElsfkGlobals& globals, Random& random) {
  // Nothing is popped here. With the flag set at most one entry is added, so even an empty queue
  // has a head to return. Otherwise an entry is added each time, and a queue that grows from 2 to
  // 3 gives the new entry, as index 3 does not exist yet.
  std::deque<int>& queue = globals.g_array;
  if (globals.isBigBlockCreate) {
    if (queue.size() < kFallingQueueLimit) queue.push_back(random.uniformInt(0, kColourCount - 1));
    return queue.front();
  }
  const int drawn = random.uniformInt(0, kColourCount - 1);
  queue.push_back(drawn);
  return queue.size() > kPreviewQueueIndex ? queue[kPreviewQueueIndex] : drawn;
}
}  // namespace

std::unique_ptr<ElsfkTetromino> ElsfkTetromino::create(int type, float cellSize,
                                                       const elsfk::RowMasks& rowMasks, bool withGhost,
                                                       ElsfkGlobals& globals, Random& random) {
  if (!elsfk::isValidShape(type, 0)) {
    gh::log("ElsfkTetromino::create unknown type %d", type);
    return nullptr;
  }
  auto piece = std::make_unique<ElsfkTetromino>(type, takeColour(globals, random));
  piece->cellSize = cellSize;
  // Cleared only after takeColour has read it. An unknown type returns earlier and leaves both
  // flag and queue untouched.
  globals.isBigBlockCreate = 0;
  if (withGhost) piece->createTargetBlockNode(rowMasks);
  return piece;
}

void ElsfkTetromino::destory(std::unique_ptr<ElsfkTetromino>& piece) {
  if (piece) piece->removeNodes();
  piece.reset();
}

ElsfkTetromino::ElsfkTetromino(int type, int colour) : type(type), colour(colour) {}

bool ElsfkTetromino::collides(int type, int col, int row, int rotation, const elsfk::RowMasks& rowMasks) {
  if (col < 0 || row < 0 || !elsfk::isValidShape(type, rotation)) return true;
  for (int i = elsfk::kShapeRows - 1; i >= 0; --i) {
    const int mask = elsfk::shapeMask(type, rotation, i);
    if (mask == 0) continue;
    if (col >= elsfk::kColumns) return true;
    const int32_t shifted = mask << col;
    // A bit past column 9 is through the left wall, also above the well: the flat bar, mask 15,
    // fits at column 6 (960) but at column 7 gives 1920, beyond the full row's 1023.
    if (shifted & ~elsfk::kFullRow) return true;
    if (row + i <= elsfk::kTopRow && (rowMasks[row + i] & shifted) != 0) return true;
  }
  return false;
}

bool ElsfkTetromino::isCollision(int col, int row, int rotation, const elsfk::RowMasks& rowMasks) const {
  return collides(type, col, row, rotation, rowMasks);
}

bool ElsfkTetromino::drop(const elsfk::RowMasks& rowMasks) {
  if (isCollision(col, row - 1, rotation, rowMasks)) return false;
  // Column and rotation stay the same, so the landing row needs no update while the masks do not
  // change.
  --row;
  return true;
}

bool ElsfkTetromino::move(bool toLeft, const elsfk::RowMasks& rowMasks) {
  const int target = toLeft ? col + 1 : col - 1;
  if (isCollision(target, row, rotation, rowMasks)) return false;
  col = target;
  if (hasGhost) computeTargetNodePos(rowMasks);
  return true;
}

bool ElsfkTetromino::clockwiseRotate(const elsfk::RowMasks& rowMasks) {
  const int next = (rotation + 1) % elsfk::kRotationCount;
  // The upright bar at column 5 turns flat at column 4, covering 4 to 7, and its next turn shifts
  // it back to 5.
  const int base = col + elsfk::columnShift(type, rotation);
  auto take = [&](int c, int r) {
    if (isCollision(c, r, next, rowMasks)) return false;
    col = c;
    row = r;
    rotation = next;
    if (hasGhost) computeTargetNodePos(rowMasks);
    return true;
  };
  if (take(base, row)) return true;
  // When the plain turn is blocked, places 1 to 3 columns aside are tried, right before left, at
  // the same row, then one and two rows up. The first free one wins.
  for (int lift = 0; lift <= 2; ++lift) {
    for (int d = 1; d <= 3; ++d) {
      if (take(base - d, row + lift) || take(base + d, row + lift)) return true;
    }
  }
  return false;
}

void ElsfkTetromino::computeTargetNodePos(const elsfk::RowMasks& rowMasks) {
  // The search ends at row -1 at the latest, which collides refuses; a piece that cannot fall gets
  // its own row.
  int r = row - 1;
  while (!isCollision(col, r, rotation, rowMasks)) --r;
  landingRow = r + 1;
}

void ElsfkTetromino::createTargetBlockNode(const elsfk::RowMasks& rowMasks) {
  hasGhost = true;
  computeTargetNodePos(rowMasks);
}

std::pair<int, int> ElsfkTetromino::getTetrominoSize() const {
  int rows = 0;
  int combined = 0;
  for (int i = 0; i < elsfk::kShapeRows; ++i) {
    const int mask = shapeRow(i);
    if (mask != 0) rows = i + 1;
    combined |= mask;
  }
  // The width is the highest bit used in any row: a T at rotation 0 has masks 2 and 7, so it gives
  // 2 rows and 3 columns.
  int columns = 0;
  while (combined >> columns) ++columns;
  return {rows, columns};
}

std::vector<ElsfkTetromino::Cell> ElsfkTetromino::cells() const {
  std::vector<Cell> result;
  for (int i = 0; i < elsfk::kShapeRows; ++i) {
    const int mask = shapeRow(i);
    for (int k = 0; k < 4; ++k) {
      if (mask & (1 << k)) result.push_back({col + k, row + i});
    }
  }
  return result;
}

int ElsfkTetromino::shapeRow(int shapeRowIndex) const {
  if (!elsfk::isValidShape(type, rotation) || shapeRowIndex < 0 || shapeRowIndex >= elsfk::kShapeRows)
    return 0;
  return elsfk::shapeMask(type, rotation, shapeRowIndex);
}

}  // namespace gh

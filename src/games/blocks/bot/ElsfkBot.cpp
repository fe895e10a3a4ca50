/*
 * Picks a landing place by search and scoring. choose takes the resting places from reachable, and
 * score lands the piece on a copy of the well, then tries the next piece on the result and keeps
 * its best outcome. reward values what a landing clears, shape the well left behind. The caller's
 * well is not changed. Moves, kicks and full-row detection come from the tetromino and board
 * classes, so a change there changes what is found here.
 */
#include "games/blocks/bot/ElsfkBot.h"

#include <array>
#include <deque>
#include <limits>

#include "games/blocks/ElsfkBackgroundBoard.h"
#include "games/blocks/ElsfkShapes.h"
#include "games/blocks/ElsfkTetromino.h"

namespace gh {

namespace {
constexpr int kStartRow = elsfk::kSpawnRow - 1;  // the spawn's first drop has happened
constexpr int kColumnSlots = elsfk::kColumns;
constexpr int kRowSlots = elsfk::kSpawnRow + 3;  // kicks may lift a piece above the spawn row
// Far below any real score; score also compares with it exactly to see whether the next piece
// found a place.
constexpr double kLost = -1e12;

// Unique only for places that pass inRange: rotation 1, row 20, column 3 gives (24 + 20) * 10 + 3
// = 443.
int stateIndex(int col, int row, int rotation) { return (rotation * kRowSlots + row) * kColumnSlots + col; }

bool inRange(const ElsfkTetromino& piece) {
  return piece.col >= 0 && piece.col < kColumnSlots && piece.row >= 0 && piece.row < kRowSlots;
}

int columnHeight(const elsfk::RowMasks& masks, int column) {
  for (int r = elsfk::kTopRow; r >= 0; --r) {
    if (masks[r] & (1 << column)) return r + 1;
  }
  return 0;
}

int bitCount(int32_t mask) { return __builtin_popcount(static_cast<unsigned>(mask)); }
}  // namespace

ElsfkBot::Well ElsfkBot::wellOf(const ElsfkBackgroundBoard& board) {
  Well well;
  well.masks = board.rowMasks;
  for (int r = 0; r < elsfk::kRows; ++r) {
    for (const ElsfkCell& cell : board.rowCells[r]) {
      if (cell.kind == ElsfkCell::Kind::Special) well.specials[r] |= 1 << cell.column;
    }
  }
  return well;
}

std::vector<ElsfkBot::Placement> ElsfkBot::reachable(int type, const elsfk::RowMasks& masks) {
  std::vector<Placement> result;
  // -2 marks a state not seen yet, -1 the start, any other value the state it was reached from.
  std::vector<int> parent(kColumnSlots * kRowSlots * elsfk::kRotationCount, -2);
  std::vector<char> step(parent.size(), 0);
  std::deque<ElsfkTetromino> open;
  ElsfkTetromino start(type, 0);
  start.row = kStartRow;
  if (start.isCollision(start.col, start.row, start.rotation, masks)) return result;
  parent[stateIndex(start.col, start.row, start.rotation)] = -1;
  open.push_back(start);
  auto pathTo = [&](int index) {
    std::string path;
    for (; parent[index] >= 0; index = parent[index]) path.insert(path.begin(), step[index]);
    return path;
  };
  while (!open.empty()) {
    const ElsfkTetromino piece = open.front();
    open.pop_front();
    const int from = stateIndex(piece.col, piece.row, piece.rotation);
    for (char move : {'D', 'L', 'R', 'U'}) {
      ElsfkTetromino next = piece;
      const bool moved = move == 'D'   ? next.drop(masks)
                         : move == 'U' ? next.clockwiseRotate(masks)
                                       : next.move(move == 'L', masks);
      if (!moved || !inRange(next)) continue;
      const int to = stateIndex(next.col, next.row, next.rotation);
      // States are marked when queued, so the first path found stays; in breadth-first order it
      // has the fewest moves.
      if (parent[to] != -2) continue;
      parent[to] = from;
      step[to] = move;
      open.push_back(next);
    }
    // Resting means one row lower collides. The sideways moves from here were queued above, so
    // slides still go on.
    if (piece.isCollision(piece.col, piece.row - 1, piece.rotation, masks)) {
      result.push_back({piece.col, piece.row, piece.rotation, pathTo(from)});
    }
  }
  return result;
}

ElsfkBot::Landing ElsfkBot::land(Well& well, int type, int col, int row, int rotation) {
  Landing landing;
  for (int i = 0; i < elsfk::kShapeRows; ++i) {
    const int mask = elsfk::shapeMask(type, rotation, i);
    // Empty shape rows may stick out above the well: a flat bar fits at row 19, while an upright
    // one at row 18 overflows at i = 2, with its lower cells already written.
    if (mask == 0) continue;
    if (row + i > elsfk::kTopRow) {
      landing.overflow = true;
      return landing;
    }
    well.masks[row + i] |= mask << col;
  }
  const ElsfkBackgroundBoard::ClearRun run = ElsfkBackgroundBoard::findClearRun(well.masks);
  landing.rows = run.count;
  for (int r = run.first; r < run.first + run.count; ++r) landing.specials += bitCount(well.specials[r]);
  // Going upward reads each source row before it is overwritten: with first 2 and count 2, row 2
  // takes row 4, and rows 18 and 19 become empty.
  for (int t = run.first; run.count > 0 && t <= elsfk::kTopRow; ++t) {
    const int from = t + run.count;
    well.masks[t] = from <= elsfk::kTopRow ? well.masks[from] : 0;
    well.specials[t] = from <= elsfk::kTopRow ? well.specials[from] : 0;
  }
  return landing;
}

bool ElsfkBot::choose(const Well& well, int type, int nextType, Placement& best) const {
  double bestScore = std::numeric_limits<double>::lowest();
  bool found = false;
  for (const Placement& place : reachable(type, well.masks)) {
    const double value = score(well, type, place, nextType);
    // A tie keeps the earlier place, whose path is no longer than the later one's.
    if (!found || value > bestScore) {
      bestScore = value;
      best = place;
      found = true;
    }
  }
  return found;
}

double ElsfkBot::score(const Well& well, int type, const Placement& place, int nextType) const {
  Well after = well;
  const Landing first = land(after, type, place.col, place.row, place.rotation);
  if (first.overflow) return kLost;
  const double now = reward(first, after);
  double bestNext = kLost;
  // The next piece is tried with plain drops from above, which is enough to judge the well.
  for (int rotation = 0; rotation < elsfk::kRotationCount; ++rotation) {
    for (int col = 0; col < elsfk::kColumns; ++col) {
      if (ElsfkTetromino::collides(nextType, col, kStartRow, rotation, after.masks)) continue;
      int row = kStartRow;
      while (!ElsfkTetromino::collides(nextType, col, row - 1, rotation, after.masks)) --row;
      Well second = after;
      const Landing next = land(second, nextType, col, row, rotation);
      if (next.overflow) continue;
      bestNext = std::max(bestNext, reward(next, second) + shape(second));
    }
  }
  // With no room for the next piece, a place ranks below those that leave room, yet far above an
  // overflow.
  if (bestNext == kLost) bestNext = shape(after) - 1e6;
  return now + 0.9 * bestNext - 4.0 * place.row;
}

double ElsfkBot::reward(const Landing& landing, const Well& after) const {
  (void)after;
  // One row with one special is worth 420, four plain rows only 80.
  if (goal_ == Goal::Specials) return 400.0 * landing.specials + 20.0 * landing.rows;
  return 60.0 * landing.rows;
}

// Lower, flatter wells with fewer covered holes score higher.
double ElsfkBot::shape(const Well& well) {
  std::array<int, elsfk::kColumns> heights{};
  for (int c = 0; c < elsfk::kColumns; ++c) heights[c] = columnHeight(well.masks, c);
  double holes = 0, covered = 0, rowTransitions = 0, wells = 0, aggregate = 0, bumpiness = 0;
  for (int c = 0; c < elsfk::kColumns; ++c) {
    aggregate += heights[c];
    if (c > 0) bumpiness += std::abs(heights[c] - heights[c - 1]);
    int above = 0;
    for (int r = heights[c] - 1; r >= 0; --r) {
      if (well.masks[r] & (1 << c)) {
        ++above;
      } else {
        ++holes;
        covered += above;
      }
    }
    // Column 0 is at the right, so c + 1 is the left neighbour, and the well's sides count as full
    // height. Neighbours of 5 and 7 around height 2 give depth 3, which adds 3 * 4 / 2 = 6.
    const int leftWall = c == elsfk::kColumns - 1 ? elsfk::kRows : heights[c + 1];
    const int rightWall = c == 0 ? elsfk::kRows : heights[c - 1];
    const int depth = std::min(leftWall, rightWall) - heights[c];
    if (depth > 1) wells += depth * (depth + 1) / 2.0;
  }
  for (int r = 0; r < elsfk::kRows; ++r) {
    // Both walls are added as filled bits, and the XOR marks each change between filled and empty,
    // plus one for the top bit. A full row gives 1; an empty row gives 3, and taking off 2 makes
    // it equal, so open space above the pile costs nothing extra.
    const int32_t withWalls = (well.masks[r] << 1) | 1 | (1 << (elsfk::kColumns + 1));
    rowTransitions += bitCount(withWalls ^ (withWalls >> 1)) - (well.masks[r] == 0 ? 2 : 0);
  }
  // Special cells under many cells are slow to reach.
  double buried = 0;
  for (int r = 0; r < elsfk::kRows; ++r) {
    if (well.specials[r] == 0) continue;
    for (int c = 0; c < elsfk::kColumns; ++c) {
      // The gaps in a special's row are measured, since the row clears only once they are filled:
      // a gap at row 2 in a column of height 7 adds 5.
      if (!(well.masks[r] & (1 << c))) buried += heights[c] - r;
    }
  }
  return -5.0 * aggregate - 30.0 * holes - 4.0 * covered - 3.0 * rowTransitions - 3.0 * wells -
         2.0 * bumpiness - 3.0 * buried;
}

}  // namespace gh

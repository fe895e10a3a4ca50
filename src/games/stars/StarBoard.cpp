/*
 * Holds the rules of the star game on a grid of optional stars and reports each change so that a
 * screen can replay it. A tap marks a connected group, removes it if it is large enough, lets the
 * columns fall, closes empty columns and then tests for the end. The selected marks are the state
 * shared by the search and the removal, so they are cleared before a search. Removal reports list
 * stars with their old cells, and the moves that follow are listed in the order they were made.
 */
#include "games/stars/StarBoard.h"

#include "games/stars/StarColor.h"
#include "games/stars/StarScore.h"
#include "platform/Log.h"

namespace gh {
namespace {
constexpr int kSides[4][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};  // left, right, up, down
// Column by column from the left, bottom to top. This is also the order in which runBoom() reports
// the neighbours.
constexpr int kBombOrder[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}};
}  // namespace

StarBoard::StarBoard(StarRule rule, Random& random) : rule_(rule), random_(random) {}

Vec2 StarBoard::positionOfItem(int column, int row) {
  // Column 3, row 2 rests at (162, 213): 54 × 3, and 54 × 2 + 105.
  return {kCellSize * static_cast<float>(column), kCellSize * static_cast<float>(row) + kBottom};
}

bool StarBoard::isInside(int column, int row) {
  return column >= 0 && column < kColumns && row >= 0 && row < kRows;
}

void StarBoard::clear() {
  for (auto& column : cells_) column.fill(std::nullopt);
}

void StarBoard::place(int column, int row, int color) { cell(column, row) = Star{color, column, row, 0}; }

// r in [0, choices): 0 is yellow, any other r is colour r − 1.
int StarBoard::randomColor(int choices) {
  // With four choices r is 0 to 3, giving yellow, blue, green or purple; colour 3, red, needs r =
  // 4 and so five choices.
  const int r = random_.uniformInt(0, choices - 1);
  return r == 0 ? 4 : r - 1;
}

bool StarBoard::createStar(int level) {
  if (level < 1) {
    log("StarBoard::createStar refused level %d", level);
    return false;
  }
  const int choices = level <= 3 ? 4 : 5;
  for (int column = 0; column < kColumns; ++column)
    for (int row = 0; row < kRows; ++row) place(column, row, randomColor(choices));
  return true;
}

bool StarBoard::fillFromLayout(std::span<const int> values) {
  if (values.size() != static_cast<size_t>(kCells)) {
    log("StarBoard::fillFromLayout refused a layout of %zu values (needs %d)", values.size(), kCells);
    return false;
  }
  for (size_t i = 0; i < values.size(); ++i) {
    // Every value is checked before clear(), which is what leaves the old board whole when a
    // layout is refused.
    if (!StarColor::isValid(values[i]) && values[i] != kLayoutEmpty) {
      log("StarBoard::fillFromLayout refused value %d at index %zu", values[i], i);
      return false;
    }
  }
  clear();
  for (int column = 0; column < kColumns; ++column)
    for (int row = 0; row < kRows; ++row) {
      // Values run up one column after another: index 23 is column 2, row 3.
      const int value = values[column * kRows + row];
      if (value != kLayoutEmpty) place(column, row, value);
    }
  return true;
}

const Star* StarBoard::starAt(int column, int row) const {
  if (!isInside(column, row)) return nullptr;
  const Cell& c = cell(column, row);
  return c ? &*c : nullptr;
}

int StarBoard::colorAt(int column, int row) const {
  const Star* star = starAt(column, row);
  return star ? star->color : -1;
}

int StarBoard::totalStarNum() const {
  int count = 0;
  for (const auto& column : cells_)
    for (const Cell& c : column) count += c.has_value();
  return count;
}

const Star* StarBoard::pointToStar(Vec2 point) const {
  return pointToStar(point, [](const Star& star) { return positionOfItem(star.column, star.row); });
}

const Star* StarBoard::pointToStar(Vec2 point, const DrawnPosition& drawnAt) const {
  for (const auto& column : cells_)
    for (const Cell& c : column) {
      if (!c) continue;
      // The square includes its edges, so a point on a shared edge goes to the star visited first.
      const Vec2 at = drawnAt(*c);
      // The star resting in cell (0, 0) covers x 0 to 54 and y 105 to 159.
      if (point.x >= at.x && point.x <= at.x + kCellSize && point.y >= at.y && point.y <= at.y + kCellSize)
        return &*c;
    }
  return nullptr;
}

void StarBoard::initAllStarSelected() {
  for (auto& column : cells_)
    for (Cell& c : column)
      if (c) c->selected = 0;
}

int StarBoard::findAllSame(int column, int row) {
  // Checks the bounds and the star's presence, so the cell can be dereferenced below.
  if (!starAt(column, row)) return -1;
  Star& start = *cell(column, row);
  // The start is marked before the search, or its neighbours would count it again.
  start.selected = 1;
  return searchFrom(column, row, start.color);
}

// Counts the star at (column, row), already marked, and its unmarked same-coloured neighbours.
int StarBoard::searchFrom(int column, int row, int color) {
  int count = 1;
  for (const auto& side : kSides) {
    const int c = column + side[0];
    const int r = row + side[1];
    if (!isInside(c, r)) continue;
    Cell& next = cell(c, r);
    if (!next || next->color != color || next->selected) continue;
    // Marking before the recursive call stops two neighbours from calling each other endlessly.
    // Each call stands for a newly marked star, so the depth cannot exceed the 100 cells.
    next->selected = 1;
    count += searchFrom(c, r, color);
  }
  return count;
}

StarRemoved StarBoard::takeStar(int column, int row, int pointsLabel, int burstParticles) {
  // The star is copied before its cell is emptied, and the copy's mark is cleared so that the
  // report carries an unselected star.
  Star star = *cell(column, row);
  star.selected = 0;
  cell(column, row).reset();
  return {star, pointsLabel, burstParticles};
}

StarRemovalReport StarBoard::delSameStar() {
  StarRemovalReport report;
  int selected = 0;
  for (const auto& column : cells_)
    for (const Cell& c : column) selected += c && c->selected;
  report.removed.reserve(selected);
  // Three selected stars get the labels 25, 15 and 5 in scan order, each with a burst of 9.
  int k = selected;
  for (int column = 0; column < kColumns; ++column)
    for (int row = 0; row < kRows; ++row) {
      const Cell& c = cell(column, row);
      if (!c || !c->selected) continue;
      report.removed.push_back(takeStar(column, row, 10 * k - 5, 3 * selected));
      --k;
    }
  report.fall = starDown();
  return report;
}

void StarBoard::moveStar(int fromColumn, int fromRow, int toColumn, int toRow) {
  Cell& to = cell(toColumn, toRow);
  // The copy still carries its old cell, so column and row are rewritten next. Source and target
  // must differ, or the final reset would erase the star.
  to = cell(fromColumn, fromRow);
  to->column = toColumn;
  to->row = toRow;
  cell(fromColumn, fromRow).reset();
}

void StarBoard::letColumnsFall(std::vector<StarMove>& falls) {
  for (int column = 0; column < kColumns; ++column)
    for (int row = 0; row < kRows; ++row) {
      if (cell(column, row)) continue;
      // Finds the lowest star above the gap, so the order within a column is kept. Stars on rows
      // 0, 3 and 5 end on 0, 1 and 2, with the moves 3 to 1 and 5 to 2.
      int above = row + 1;
      while (above < kRows && !cell(column, above)) ++above;
      if (above == kRows) break;  // nothing left above this gap
      moveStar(column, above, column, row);
      falls.push_back({column, above, column, row});
    }
}

void StarBoard::closeColumns(std::vector<StarMove>& moves) {
  for (int column = 0; column < kColumns; ++column) {
    // An empty bottom cell stands for an empty column, which holds only once the stars have
    // fallen.
    if (cell(column, 0)) continue;
    // The nearest filled column on the right moves over whole. If columns 2 and 3 are empty, 4
    // goes to 2 and then 5 goes to 3.
    int source = column + 1;
    while (source < kColumns && !cell(source, 0)) ++source;
    if (source == kColumns) return;  // every column to the right is empty too
    for (int row = 0; row < kRows && cell(source, row); ++row) {
      moveStar(source, row, column, row);
      moves.push_back({source, row, column, row});
    }
  }
}

StarFallReport StarBoard::starDown() {
  StarFallReport report;
  // The falls must come first: closeColumns() judges a column by its bottom cell and stops copying
  // at the first gap.
  letColumnsFall(report.falls);
  closeColumns(report.columnMoves);
  return report;
}

// A connected group of three or more always holds a star with two same-coloured neighbours, and
// a group of two a star with one; so the test needs no search. The colours are copied into a grid
// with an empty border so that the scan needs no bounds checks.
bool StarBoard::hasRemovableGroup() const {
  std::array<std::array<int8_t, kRows + 2>, kColumns + 2> colors;
  for (auto& column : colors) column.fill(-1);
  for (int column = 0; column < kColumns; ++column)
    for (int row = 0; row < kRows; ++row)
      if (const Cell& c = cell(column, row)) colors[column + 1][row + 1] = static_cast<int8_t>(c->color);
  // One matching neighbour is enough in the endless game, two are needed in the level game.
  const int neighboursNeeded = minimumGroup() - 1;
  for (int column = 1; column <= kColumns; ++column)
    for (int row = 1; row <= kRows; ++row) {
      const int8_t color = colors[column][row];
      // Empty cells share -1 with the border, so they are skipped here or they would match each
      // other as a group.
      if (color < 0) continue;
      const int same = (colors[column - 1][row] == color) + (colors[column + 1][row] == color) +
                       (colors[column][row - 1] == color) + (colors[column][row + 1] == color);
      if (same >= neighboursNeeded) return true;
    }
  return false;
}

bool StarBoard::isFinish() const { return !hasRemovableGroup(); }

StarTapReport StarBoard::tap(int column, int row) {
  StarTapReport report;
  initAllStarSelected();
  report.groupSize = findAllSame(column, row);
  // An empty or outside cell gives -1 and also ends here, with removed left as it is in a new
  // report.
  if (report.groupSize < minimumGroup()) {
    // A group that is too small was still marked by the search, so the marks are wiped again.
    initAllStarSelected();
    return report;
  }
  report.removed = true;
  report.removal = delSameStar();
  report.points = groupScore(report.groupSize);
  // Tested after the fall, since stars that come to rest side by side can form a new group.
  report.finished = isFinish();
  return report;
}

StarRemovalReport StarBoard::runBoom(int column, int row) {
  StarRemovalReport report;
  if (!starAt(column, row)) return report;
  for (const auto& offset : kBombOrder) {
    const int c = column + offset[0];
    const int r = row + offset[1];
    // Nothing falls until all the stars are taken, so the offsets keep pointing at the original
    // neighbours. A bomb in a corner takes three of them.
    if (starAt(c, r)) report.removed.push_back(takeStar(c, r, 0, kBombBurst));
  }
  report.removed.push_back(takeStar(column, row, 0, 0));
  report.fall = starDown();
  return report;
}

StarStickReport StarBoard::runStick() {
  StarStickReport report;
  for (int column = 0; column < kColumns; ++column)
    for (int row = 0; row < kRows; ++row) {
      if (!cell(column, row)) continue;
      // The new colour may equal the old one; the star is reported as recoloured all the same.
      place(column, row, randomColor(StarColor::kCount));
      report.recolored.push_back({column, row, cell(column, row)->color});
    }
  return report;
}

bool StarBoard::setStarColor(int column, int row, int color) {
  if (!starAt(column, row) || !StarColor::isValid(color)) {
    log("StarBoard::setStarColor refused colour %d at (%d, %d)", color, column, row);
    return false;
  }
  // Only the colour changes, so nothing falls, but groups may appear or vanish and an earlier
  // isFinish() result no longer holds.
  cell(column, row)->color = color;
  return true;
}

}  // namespace gh

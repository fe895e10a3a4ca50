#include "games/slide/solver/LowerBound.h"

#include <cstdlib>
#include <vector>

namespace gh {

namespace {

// Tiles of one line that stand in their home line, as home offsets along the line in the order
// they stand. Every tile taken out of the line to clear the conflicts costs two extra moves.
int conflictMoves(std::vector<int> homes) {
  int removed = 0;
  for (;;) {
    int worst = -1;
    int worstCount = 0;
    for (size_t a = 0; a < homes.size(); ++a) {
      int count = 0;
      for (size_t b = 0; b < homes.size(); ++b) {
        if ((a < b && homes[a] > homes[b]) || (b < a && homes[b] > homes[a])) ++count;
      }
      if (count > worstCount) {
        worstCount = count;
        worst = static_cast<int>(a);
      }
    }
    if (worst < 0) return 2 * removed;
    homes.erase(homes.begin() + worst);
    ++removed;
  }
}

}  // namespace

int manhattanLinearConflict(const PuzzleState& state) {
  const int n = state.size();
  const std::vector<uint8_t>& cells = state.cells();
  int total = 0;
  for (int p = 0; p < n * n; ++p) {
    if (cells[p] == 0) continue;
    const int home = cells[p] - 1;
    total += std::abs(p / n - home / n) + std::abs(p % n - home % n);
  }
  for (int line = 0; line < n; ++line) {
    std::vector<int> inRow;
    std::vector<int> inColumn;
    for (int along = 0; along < n; ++along) {
      const int rowTile = cells[line * n + along];
      if (rowTile != 0 && (rowTile - 1) / n == line) inRow.push_back((rowTile - 1) % n);
      const int columnTile = cells[along * n + line];
      if (columnTile != 0 && (columnTile - 1) % n == line) inColumn.push_back((columnTile - 1) / n);
    }
    total += conflictMoves(inRow) + conflictMoves(inColumn);
  }
  return total;
}

}  // namespace gh

/*
 * Holds a sliding puzzle row by row from the top, with 0 for the empty cell and blank_ as its
 * position. slideInto() keeps the two in step, and randomWalk() changes the board only through it,
 * so a walk from home stays solvable.
 */
#include "games/slide/solver/PuzzleState.h"

#include <utility>

#include "platform/Random.h"

namespace gh {

PuzzleState::PuzzleState(int n) : n_(n), cells_(n * n), blank_(n * n - 1) {
  for (int p = 0; p + 1 < n * n; ++p) cells_[p] = static_cast<uint8_t>(p + 1);
  cells_[blank_] = 0;
}

PuzzleState::PuzzleState(int n, std::vector<uint8_t> cells) : n_(n), cells_(std::move(cells)), blank_(0) {
  while (blank_ + 1 < n * n && cells_[blank_] != 0) ++blank_;
}

bool PuzzleState::isHome() const {
  for (int p = 0; p + 1 < n_ * n_; ++p) {
    if (cells_[p] != p + 1) return false;
  }
  return true;
}

void PuzzleState::randomWalk(int moves, Random& random) {
  int previous = -1;
  for (int done = 0; done < moves;) {
    const int row = blank_ / n_;
    const int column = blank_ % n_;
    int options[4];
    int count = 0;
    if (row > 0) options[count++] = blank_ - n_;
    if (row + 1 < n_) options[count++] = blank_ + n_;
    if (column > 0) options[count++] = blank_ - 1;
    if (column + 1 < n_) options[count++] = blank_ + 1;
    const int next = options[random.uniformInt(0, count - 1)];
    // A step straight back is drawn again without counting, so the walk makes exactly the
    // requested number of moves.
    if (next == previous) continue;
    previous = blank_;
    slideInto(next);
    ++done;
  }
}

// The cell must adjoin the empty one; this is not checked.
void PuzzleState::slideInto(int cell) {
  cells_[blank_] = cells_[cell];
  cells_[cell] = 0;
  blank_ = cell;
}

std::string PuzzleState::levelLine() const {
  std::string line;
  for (int k = 0; k < n_ * n_; ++k) {
    // Writes column by column, each from the bottom up: a 3 x 3 home gives 7,4,1,8,5,2,0,6,3.
    const int rowFromTop = n_ - 1 - k % n_;
    line += std::to_string(cells_[rowFromTop * n_ + k / n_]) + ",";
  }
  return line + "\r\n";
}

}  // namespace gh

#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace gh {

class Random;

// A sliding-puzzle arrangement in reading order: cell p = row-from-top * n + column holds a tile
// number, 0 for the empty cell. Home is 1 ... n*n-1 with the empty cell last.
class PuzzleState {
 public:
  explicit PuzzleState(int n);
  // An arrangement in reading order; it must hold 0 ... n*n-1 once each.
  PuzzleState(int n, std::vector<uint8_t> cells);

  int size() const { return n_; }
  const std::vector<uint8_t>& cells() const { return cells_; }
  int blank() const { return blank_; }
  bool isHome() const;

  // Slides a random neighbour of the empty cell into it `moves` times, never undoing the move
  // just made, so the arrangement stays solvable.
  void randomWalk(int moves, Random& random);

  // Moves the tile of a cell next to the empty cell into it.
  void slideInto(int cell);

  // The level-file line: numbers column by column from the left, each column from the bottom up,
  // each followed by a comma, then CR LF.
  std::string levelLine() const;

 private:
  int n_;
  std::vector<uint8_t> cells_;
  int blank_;
};

}  // namespace gh

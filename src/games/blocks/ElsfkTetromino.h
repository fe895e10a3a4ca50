#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "games/blocks/ElsfkRowMasks.h"

namespace gh {

class Random;
struct ElsfkGlobals;

// One falling piece (also the next-piece preview): its type, colour, place and rotation, and the
// landing row of its ghost. The screen mirrors it with cell pictures.
class ElsfkTetromino {
 public:
  struct Cell {
    int column;
    int row;
  };

  // A piece of the type at rotation 0, column 0, row 21 whose colour follows the colour queue;
  // nothing when the type is not 0-6. With withGhost the ghost is placed against rowMasks.
  static std::unique_ptr<ElsfkTetromino> create(int type, float cellSize, const elsfk::RowMasks& rowMasks,
                                                bool withGhost, ElsfkGlobals& globals, Random& random);
  // Deletes the piece and leaves the holder empty.
  static void destory(std::unique_ptr<ElsfkTetromino>& piece);

  // A bare piece without colour-queue bookkeeping (searches and previews of positions).
  ElsfkTetromino(int type, int colour);

  static bool collides(int type, int col, int row, int rotation, const elsfk::RowMasks& rowMasks);
  bool isCollision(int col, int row, int rotation, const elsfk::RowMasks& rowMasks) const;
  bool drop(const elsfk::RowMasks& rowMasks);
  bool move(bool toLeft, const elsfk::RowMasks& rowMasks);
  bool clockwiseRotate(const elsfk::RowMasks& rowMasks);
  void computeTargetNodePos(const elsfk::RowMasks& rowMasks);
  void createTargetBlockNode(const elsfk::RowMasks& rowMasks);
  void removeNodes() { hasGhost = false; }
  // (rows, columns) of the current rotation's shape.
  std::pair<int, int> getTetrominoSize() const;
  // The well cells the piece covers at its place (rows above the well included).
  std::vector<Cell> cells() const;
  int shapeRow(int shapeRowIndex) const;

  int type = 0;
  int colour = 0;
  int col = 0;
  int row = elsfk::kSpawnRow;
  int rotation = 0;
  int landingRow = 0;  // the ghost's row; meaningful while hasGhost
  bool hasGhost = false;
  float cellSize = 20.0f;
};

}  // namespace gh

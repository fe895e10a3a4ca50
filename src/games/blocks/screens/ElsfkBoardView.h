#pragma once
#include <array>
#include <unordered_map>
#include <vector>

#include "games/blocks/ElsfkBackgroundBoard.h"
#include "platform/Node.h"
#include "platform/Sprite.h"

// Draws a board: the rows' cells keyed by the model's cell ids, the falling piece and its ghost.
// Its origin is the well's bottom-left corner; column 0 is drawn at the right, as the model has it.
class ElsfkBoardView : public gh::Node {
 public:
  static constexpr float kRowDropSeconds = 0.2f;

  static gh::Ptr<ElsfkBoardView> create(const gh::ElsfkBackgroundBoard& board);
  explicit ElsfkBoardView(const gh::ElsfkBackgroundBoard& board);

  // The picture of a piece cell of colour 0-4 (any other index gives the first).
  static const char* colourPicture(int colour);

  // Brings the rows' cells in line with the model; with animateDrops a cell that moved down
  // glides there (rows above a cleared run).
  void syncRows(bool animateDrops);
  // Places the falling piece and its ghost (hidden when there is none).
  void syncPiece();
  size_t cellSpriteCount() const { return cells_.size(); }
  // The falling piece's cells on show.
  size_t pieceCellsShown() const;

 private:
  gh::Vec2 cellPosition(int column, int row) const;
  gh::Ptr<gh::Sprite> makeCell(const char* picture) const;
  void placeGroup(std::array<gh::Sprite*, 4>& group, const gh::ElsfkTetromino& piece, int row, int rows,
                  const std::vector<gh::ElsfkTetromino::Cell>& covered);

  const gh::ElsfkBackgroundBoard& board_;
  float cell_;
  gh::Node* rowsLayer_ = nullptr;
  struct CellSprite {
    gh::Sprite* sprite;
    int column;
    int row;
  };
  std::unordered_map<int, CellSprite> cells_;
  std::array<gh::Sprite*, 4> piece_{};
  std::array<gh::Sprite*, 4> ghost_{};
  int pieceColour_ = -1;
};

// The next-piece preview: the first queued type drawn at 1.25 cells in a 100 x 100 box.
class ElsfkPreviewView : public gh::Node {
 public:
  static constexpr float kBox = 100.0f;
  static gh::Ptr<ElsfkPreviewView> create(float cellSize);
  explicit ElsfkPreviewView(float cellSize) : cell_(cellSize * 1.25f) {}
  void show(const gh::ElsfkTetromino& piece);

 private:
  float cell_;
};

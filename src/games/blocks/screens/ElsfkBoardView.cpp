/*
 * Keeps sprites in step with a board that it only reads. The rows' cells are matched by id, so a
 * cell that changes place keeps its sprite and can glide there, while the falling piece and its
 * ghost reuse four fixed sprites each, which are moved, shown or hidden. Both sync methods take
 * the board as it is at the call, so they have to be called again after the model changes. The
 * preview has no such matching and rebuilds its sprites each time it is shown.
 */
#include "games/blocks/screens/ElsfkBoardView.h"

#include <algorithm>
#include <unordered_set>

#include "games/blocks/ElsfkRowMasks.h"
#include "platform/IntervalActions.h"

namespace {
constexpr const char* kColourPictures[] = {"gameScene/red.png", "gameScene/blue.png", "gameScene/yellow.png",
                                           "gameScene/green.png", "gameScene/purple.png"};
constexpr const char* kPatternPicture = "gameScene/blue.png";
constexpr const char* kSpecialPicture = "gameScene/334.png";
constexpr const char* kGhostPicture = "gray.png";
constexpr int kMoveTag = 7;
constexpr int kGhostZ = 1;
constexpr int kPieceZ = 2;

const char* pictureOf(const gh::ElsfkCell& cell) {
  switch (cell.kind) {
    case gh::ElsfkCell::Kind::Pattern:
      return kPatternPicture;
    case gh::ElsfkCell::Kind::Special:
      return kSpecialPicture;
    case gh::ElsfkCell::Kind::Piece:
      break;
  }
  return ElsfkBoardView::colourPicture(cell.colour);
}

// Scales a cell picture to one cell of the given size.
void fitToCell(gh::Sprite& sprite, float cell) {
  const gh::Size size = sprite.getContentSize();
  // A picture without a size keeps its scale, which also avoids a division by zero.
  if (size.width > 0 && size.height > 0) sprite.setScale(cell / size.width, cell / size.height);
  // With the anchor at the bottom left, a sprite's position is the corner of its cell, as
  // cellPosition() gives it.
  sprite.setAnchorPoint({0, 0});
}
}  // namespace

gh::Ptr<ElsfkBoardView> ElsfkBoardView::create(const gh::ElsfkBackgroundBoard& board) {
  return gh::make<ElsfkBoardView>(board);
}

ElsfkBoardView::ElsfkBoardView(const gh::ElsfkBackgroundBoard& board)
    : board_(board), cell_(static_cast<float>(board.cellSize)) {
  setContentSize({cell_ * gh::elsfk::kColumns, cell_ * gh::elsfk::kRows});
  setAnchorPoint({0, 0});
  gh::Ptr<gh::Node> rows = gh::Node::create();
  rowsLayer_ = rows.get();
  addChild(rows);
  for (auto* group : {&ghost_, &piece_}) {
    for (gh::Sprite*& sprite : *group) {
      // The first colour is only a start value; syncPiece() sets the real one before it shows the
      // piece.
      gh::Ptr<gh::Sprite> made = makeCell(group == &ghost_ ? kGhostPicture : kColourPictures[0]);
      made->setName((group == &ghost_ ? "ElsfkGhostCell_" : "ElsfkPieceCell_") +
                    std::to_string(&sprite - group->data()));
      made->setVisible(false);
      sprite = made.get();
      addChild(made, group == &ghost_ ? kGhostZ : kPieceZ);
    }
  }
}

const char* ElsfkBoardView::colourPicture(int colour) {
  const int count = static_cast<int>(std::size(kColourPictures));
  return kColourPictures[colour >= 0 && colour < count ? colour : 0];
}

gh::Vec2 ElsfkBoardView::cellPosition(int column, int row) const {
  // Columns are mirrored: the last column is drawn at x 0 and column 0 at kColumns - 1 cells from
  // the left.
  return {(gh::elsfk::kColumns - 1 - column) * cell_, row * cell_};
}

gh::Ptr<gh::Sprite> ElsfkBoardView::makeCell(const char* picture) const {
  gh::Ptr<gh::Sprite> sprite = gh::Sprite::create(picture);
  fitToCell(*sprite, cell_);
  return sprite;
}

void ElsfkBoardView::syncRows(bool animateDrops) {
  // Collects the ids seen in this pass, so that the loop at the end can remove the sprites whose
  // cells have left the board.
  std::unordered_set<int> alive;
  for (int row = 0; row < gh::elsfk::kRows; ++row) {
    for (const gh::ElsfkCell& cell : board_.rowCells[row]) {
      alive.insert(cell.id);
      const gh::Vec2 target = cellPosition(cell.column, row);
      auto found = cells_.find(cell.id);
      if (found == cells_.end()) {
        gh::Ptr<gh::Sprite> sprite = makeCell(pictureOf(cell));
        sprite->setTag(cell.tag());
        sprite->setPosition(target);
        // The layer owns the sprite; the map keeps a plain pointer, so an entry must go together
        // with its sprite.
        cells_[cell.id] = {sprite.get(), cell.column, row};
        rowsLayer_->addChild(sprite);
        continue;
      }
      CellSprite& placed = found->second;
      // An unmoved cell is left alone, so a glide that is already on its way to this place runs
      // on.
      if (placed.row == row && placed.column == cell.column) continue;
      placed.row = row;
      placed.column = cell.column;
      // A glide to an older target must stop first, or it would go on moving the sprite away from
      // the new place.
      placed.sprite->stopActionByTag(kMoveTag);
      if (animateDrops) {
        gh::Action* move = placed.sprite->runAction(gh::MoveTo::create(kRowDropSeconds, target));
        move->setTag(kMoveTag);
      } else {
        placed.sprite->setPosition(target);
      }
    }
  }
  for (auto it = cells_.begin(); it != cells_.end();) {
    if (alive.count(it->first)) {
      ++it;
      continue;
    }
    it->second.sprite->removeFromParent();
    // erase() gives the next valid iterator, so this branch must not step forward itself.
    it = cells_.erase(it);
  }
}

// Shows the group's cells that lie below ROWS and are not in COVERED (drawn over by the piece).
void ElsfkBoardView::placeGroup(std::array<gh::Sprite*, 4>& group, const gh::ElsfkTetromino& piece, int row,
                                int rows, const std::vector<gh::ElsfkTetromino::Cell>& covered) {
  // Works on a copy, so the same piece can be placed at its own row or at the ghost's landing row.
  gh::ElsfkTetromino placed = piece;
  placed.row = row;
  const std::vector<gh::ElsfkTetromino::Cell> cells = placed.cells();
  for (size_t i = 0; i < group.size(); ++i) {
    const bool inWell = i < cells.size() && cells[i].row < rows;
    const bool hidden = inWell && std::any_of(covered.begin(), covered.end(), [&](const auto& over) {
                          return over.column == cells[i].column && over.row == cells[i].row;
                        });
    group[i]->setVisible(inWell && !hidden);
    // A covered cell is hidden but still gets its position; only cells at or above the row limit
    // keep the old one.
    if (inWell) group[i]->setPosition(cellPosition(cells[i].column, cells[i].row));
  }
}

void ElsfkBoardView::syncPiece() {
  const gh::ElsfkTetromino* piece = board_.current();
  if (!piece) {
    for (gh::Sprite* sprite : piece_) sprite->setVisible(false);
    for (gh::Sprite* sprite : ghost_) sprite->setVisible(false);
    return;
  }
  // The texture is changed only when the colour differs from the last one shown; pieceColour_
  // starts at -1 and so differs from each valid colour.
  if (piece->colour != pieceColour_) {
    pieceColour_ = piece->colour;
    for (gh::Sprite* sprite : piece_) {
      sprite->setTexture(colourPicture(pieceColour_));
      // The scale comes from the picture's own size, so it is worked out again for the new
      // picture.
      fitToCell(*sprite, cell_);
    }
  }
  // A new piece shows as it enters: its cells in the two spawn rows above the well are drawn there.
  placeGroup(piece_, *piece, piece->row, gh::elsfk::kSpawnRow + 1, {});
  if (piece->hasGhost) {
    // Near the ground the ghost overlaps the piece; the piece's cells are passed as covered, so a
    // ghost cell is not drawn under them.
    placeGroup(ghost_, *piece, piece->landingRow, gh::elsfk::kRows, piece->cells());
  } else {
    for (gh::Sprite* sprite : ghost_) sprite->setVisible(false);
  }
}

size_t ElsfkBoardView::pieceCellsShown() const {
  return static_cast<size_t>(std::count_if(piece_.begin(), piece_.end(),
                                           [](const gh::Sprite* sprite) { return sprite->isVisible(); }));
}

gh::Ptr<ElsfkPreviewView> ElsfkPreviewView::create(float cellSize) {
  gh::Ptr<ElsfkPreviewView> view = gh::make<ElsfkPreviewView>(cellSize);
  view->setContentSize({kBox, kBox});
  view->setAnchorPoint({0.5f, 0.5f});
  return view;
}

void ElsfkPreviewView::show(const gh::ElsfkTetromino& piece) {
  removeAllChildren();
  const auto [rows, columns] = piece.getTetrominoSize();
  // Centres the shape: with cell_ at 25, three columns leave (100 - 75) / 2 = 12.5 on the left.
  const float left = (kBox - columns * cell_) / 2;
  const float bottom = (kBox - rows * cell_) / 2;
  gh::ElsfkTetromino shape = piece;
  // Moved to the origin, so that the cells count from the shape's own corner and not from its
  // place in the well.
  shape.col = 0;
  shape.row = 0;
  for (const gh::ElsfkTetromino::Cell& cell : shape.cells()) {
    gh::Ptr<gh::Sprite> sprite = gh::Sprite::create(ElsfkBoardView::colourPicture(piece.colour));
    fitToCell(*sprite, cell_);
    // Mirrored like the board: with left 12.5, cell_ 25 and three columns, column 0 is drawn at x
    // 62.5.
    sprite->setPosition(left + (columns - 1 - cell.column) * cell_, bottom + cell.row * cell_);
    addChild(sprite);
  }
}

/*
 * Plays the row game through synthetic touches, adding at most one input per call of choose. A
 * phase kept between calls tells where the current gesture stands: a finger put down in one call
 * is moved or lifted in a later one, so the board and the popups can react in between. When idle
 * it looks for a popup first, and otherwise simulates the possible slides on copies of the blocks
 * and presses the best one. How a drag goes on depends on the block the board reports as selected,
 * with a limited number of waiting calls.
 */
#include "games/rows/screens/turkeyAutoPlayer.h"

#include <algorithm>
#include <array>

#include "games/rows/screens/turkeyPopupLayer.h"
#include "kit/UIUtils.h"

namespace {
using gh::turkeyBoard;
constexpr int kRows = turkeyBoard::kRows;
constexpr int kCols = turkeyBoard::kCols;
// A move that the board has not shown after this many frames is given up.
constexpr int kPatienceFrames = 6;

// Covers the cells col to col + width - 1 of a single row.
struct Piece {
  int row, col, width;
};
using Grid = std::array<std::array<bool, kCols>, kRows>;

// Indexes without a range check; bestSlide drops blocks outside the grid before they get here.
Grid gridOf(const std::vector<Piece>& pieces) {
  Grid grid{};
  for (const Piece& piece : pieces)
    for (int c = piece.col; c < piece.col + piece.width; ++c) grid[piece.row][c] = true;
  return grid;
}

// Sorting by row lets lower pieces come to rest first, so one pass is enough: with row 0 empty,
// pieces at rows 1 and 2 of a column end at 0 and 1.
bool fall(std::vector<Piece>& pieces) {
  bool moved = false;
  std::sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.row < b.row; });
  Grid grid = gridOf(pieces);
  for (Piece& piece : pieces) {
    auto freeBelow = [&] {
      if (piece.row == 0) return false;
      for (int c = piece.col; c < piece.col + piece.width; ++c)
        if (grid[piece.row - 1][c]) return false;
      return true;
    };
    while (freeBelow()) {
      for (int c = piece.col; c < piece.col + piece.width; ++c) {
        grid[piece.row][c] = false;
        grid[piece.row - 1][c] = true;
      }
      --piece.row;
      moved = true;
    }
  }
  return moved;
}

int clearFullRows(std::vector<Piece>& pieces) {
  const Grid grid = gridOf(pieces);
  std::array<bool, kRows> full{};
  int cleared = 0;
  for (int r = 0; r < kRows; ++r) {
    full[r] = std::all_of(grid[r].begin(), grid[r].end(), [](bool cell) { return cell; });
    cleared += full[r];
  }
  // Pieces are one row tall, so a full row takes whole pieces with it.
  std::erase_if(pieces, [&](const Piece& piece) { return full[piece.row]; });
  return cleared;
}

// Rows cleared and the stack height once the grid has settled.
std::pair<int, int> settle(std::vector<Piece> pieces) {
  int cleared = 0;
  fall(pieces);
  while (int now = clearFullRows(pieces)) {
    cleared += now;
    fall(pieces);
  }
  // A piece resting in row 3 gives height 4, an empty grid 0.
  int height = 0;
  for (const Piece& piece : pieces) height = std::max(height, piece.row + 1);
  return {cleared, height};
}

// Strict on purpose of ties: an equal candidate does not replace the earlier one, so the first
// found stays.
bool better(const turkeyAutoPlayer::Slide& a, const turkeyAutoPlayer::Slide& b) {
  if (a.cleared != b.cleared) return a.cleared > b.cleared;
  return a.height < b.height;
}

gh::Vec2 cellCentre(int row, int col) {
  return {turkeyBoard::kGridLeft + turkeyBoard::kCellSize * (col + 0.5f),
          turkeyBoard::kGridBottom + turkeyBoard::kCellSize * (row + 0.5f)};
}
}  // namespace

turkeyAutoPlayer::Slide turkeyAutoPlayer::bestSlide(const turkeyBoard& board) {
  std::vector<Piece> pieces;
  std::vector<int> ids;
  for (const gh::turkeyBlock& block : board.blocks()) {
    // Skipping here keeps pieces and ids in step, so index i means the same block in both.
    if (block.row < 0 || block.row >= kRows || block.col < 0 || block.col + block.width > kCols) continue;
    pieces.push_back({block.row, block.col, block.width});
    ids.push_back(block.id);
  }
  const Grid grid = gridOf(pieces);
  Slide best;
  for (size_t i = 0; i < pieces.size(); ++i) {
    const Piece piece = pieces[i];
    for (int step : {-1, 1}) {
      for (int col = piece.col + step; col >= 0 && col + piece.width <= kCols; col += step) {
        // Just the leading column needs a test, the rest being the piece's own or tested a step
        // earlier. Width 2 going from column 3 to 4 enters column 5; going to 2 it enters 2.
        const int entering = step > 0 ? col + piece.width - 1 : col;
        // A slide cannot jump over a block, so farther columns on this side are out too.
        if (grid[piece.row][entering]) break;
        std::vector<Piece> moved = pieces;
        moved[i].col = col;
        const auto [cleared, height] = settle(moved);
        const Slide candidate{ids[i], piece.row, piece.col, col, cleared, height};
        if (!best.blockId || better(candidate, best)) best = candidate;
      }
    }
  }
  return best;
}

// True means a popup is up, even when no button could be tapped, so that choose starts no slide
// behind it.
bool turkeyAutoPlayer::tapPopupButton(gh::Node* screen, std::vector<AutoPlayInput>& inputs) {
  gh::Node* popup = screen->getChildByName(turkeyPopupLayer::kName);
  if (!popup) return false;
  // The advert revive always works; a passed level plays on. The final popup is left alone.
  for (const char* name : {"revive_shiping", "pass2_next"}) {
    gh::Node* button = UIUtils::seekNodeByName(popup, name);
    if (!button || !button->isVisibleWithAncestors()) continue;
    const gh::Size size = button->getContentSize();
    tapAt_ = button->convertToWorldSpace({size.width / 2, size.height / 2});
    inputs.push_back(AutoPlayInput::touch(gh::TouchPhase::Began, tapAt_));
    phase_ = Phase::Tapping;
    return true;
  }
  return true;
}

void turkeyAutoPlayer::choose(const turkeyBoard& board, gh::Node* screen,
                              std::vector<AutoPlayInput>& inputs) {
  switch (phase_) {
    case Phase::Tapping:
      inputs.push_back(AutoPlayInput::touch(gh::TouchPhase::Ended, tapAt_));
      phase_ = Phase::Idle;
      return;
    case Phase::Pressing:
    case Phase::Dragging:
      drag(board, inputs);
      return;
    case Phase::Releasing:
      // Wait for the board to take the release (it starts the settle) before looking again.
      if (!board.selectedBlock() || ++framesWaiting_ > kPatienceFrames) phase_ = Phase::Idle;
      return;
    case Phase::Idle:
      break;
  }
  // Popups come before the board test: the revive popup answers the game-over event, and the test
  // below returns while the game is over.
  if (tapPopupButton(screen, inputs)) return;
  if (board.busy() || board.propActive() || board.gameOver() || board.pendingWait()) return;
  slide_ = bestSlide(board);
  if (!slide_.blockId) return;
  inputs.push_back(AutoPlayInput::touch(gh::TouchPhase::Began, cellCentre(slide_.row, slide_.fromCol)));
  phase_ = Phase::Pressing;
  lastCol_ = slide_.fromCol;
  framesWaiting_ = 0;
}

void turkeyAutoPlayer::drag(const turkeyBoard& board, std::vector<AutoPlayInput>& inputs) {
  const gh::turkeyBlock* block = board.selectedBlock();
  if (!block || block->id != slide_.blockId) {
    // The board has not taken the press yet; after six waiting calls the finger is lifted and the
    // move dropped.
    if (++framesWaiting_ <= kPatienceFrames) return;
    inputs.push_back(AutoPlayInput::touch(gh::TouchPhase::Ended, cellCentre(slide_.row, slide_.fromCol)));
    phase_ = Phase::Idle;
    return;
  }
  // Right after the press no move has been sent, so there is no column change to wait for.
  const bool shown = block->col != lastCol_ || phase_ == Phase::Pressing;
  if (!shown && ++framesWaiting_ <= kPatienceFrames) return;
  const gh::Vec2 finger = cellCentre(block->row, block->col);
  if (block->col == slide_.toCol || !shown) {
    inputs.push_back(AutoPlayInput::touch(gh::TouchPhase::Ended, finger));
    phase_ = Phase::Releasing;
    framesWaiting_ = 0;
    return;
  }
  // The finger goes just past the block's end on the side it moves to: one column per move.
  const int toward = slide_.toCol > block->col ? block->col + block->width : block->col - 1;
  const float x = turkeyBoard::kDragLeft + turkeyBoard::kCellSize * (toward + 0.5f);
  inputs.push_back(AutoPlayInput::touch(gh::TouchPhase::Moved, {x, finger.y}));
  phase_ = Phase::Dragging;
  lastCol_ = block->col;
  framesWaiting_ = 0;
}

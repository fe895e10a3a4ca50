/*
 * Keeps one sprite per star of the board and turns the model's reports into animation. build fills
 * the grid sprites_; after that, removals, slides and recolours edit the grid by cell, so reports
 * must be applied once and in the order the model made them. The grid holds plain pointers: the
 * layer holds the sprites, and a slot is emptied when its sprite is removed. Slides carry a tag,
 * by which isMoving finds them, while hit tests use the sprite's current position.
 */
#include "games/stars/screens/StarBoardView.h"

#include "games/stars/StarColor.h"
#include "games/stars/screens/starSpecialEffect.h"
#include "platform/CompositeActions.h"
#include "platform/EaseActions.h"
#include "platform/InstantActions.h"
#include "platform/IntervalActions.h"
#include "platform/LabelAtlas.h"

namespace {
constexpr int kSlideTag = 7301;
constexpr float kHalfCell = gh::StarBoard::kCellSize / 2;
// Where the score is drawn, which the points labels fly to.
constexpr gh::Vec2 kScoreAt{gh::kDesignWidth / 2.0f, gh::kDesignHeight / 2.0f + 300};

gh::Vec2 cellOrigin(int column, int row) { return gh::StarBoard::positionOfItem(column, row); }
// Sprites are named after the cell they stand for, so that scenarios can look at the board.
std::string cellName(int column, int row) {
  return "StarCell_" + std::to_string(column) + "_" + std::to_string(row);
}

// Star sprites are anchored at their lower-left corner, so effects that are centred need half a
// cell added.
gh::Vec2 centreOf(gh::Vec2 origin) { return {origin.x + kHalfCell, origin.y + kHalfCell}; }

void showLandMark(gh::Node* layer, gh::Vec2 at) {
  gh::Ptr<gh::Sprite> mark = gh::Sprite::create("star/game/land_logo.png");
  mark->setScale(StarBoardView::kStarScale);
  mark->setPosition(at);
  mark->runAction(gh::Sequence::create(gh::DelayTime::create(0.02f), gh::RemoveSelf::create()));
  layer->addChild(mark, StarBoardView::kLabelZ);
}

void showPointsLabel(gh::Node* layer, gh::Vec2 at, int points) {
  gh::Ptr<gh::LabelAtlas> label =
      gh::LabelAtlas::create(std::to_string(points), "star/game/1-9.png", 22, 30, '0');
  label->setAnchorPoint({0.5f, 0.5f});
  label->setScale(StarBoardView::kStarScale);
  label->setPosition(at);
  label->runAction(gh::Sequence::create(gh::DelayTime::create(0.01f),
                                        gh::EaseOut::create(gh::MoveTo::create(1.0f, kScoreAt), 0.5f),
                                        gh::RemoveSelf::create()));
  layer->addChild(label, StarBoardView::kLabelZ);
}
}  // namespace

void StarBoardView::build(const gh::StarBoard& board) {
  // Old sprites must leave the layer before the grid is cleared, since the grid has the only
  // pointers to them here.
  for (auto& column : sprites_)
    for (Shown& shown : column)
      if (shown) shown.sprite->removeFromParent();
  sprites_ = {};
  for (int column = 0; column < gh::StarBoard::kColumns; ++column)
    for (int row = 0; row < gh::StarBoard::kRows; ++row) {
      const gh::Star* star = board.starAt(column, row);
      if (!star) continue;
      gh::Ptr<gh::Sprite> sprite = gh::Sprite::create(gh::StarColor::picture(star->color));
      sprite->setAnchorPoint({0, 0});
      sprite->setScale(kStarScale);
      sprite->setPosition(cellOrigin(column, row));
      sprite->setName(cellName(column, row));
      layer_->addChild(sprite, kStarZ);
      sprites_[column][row] = {sprite.get(), star->color};
    }
}

gh::Vec2 StarBoardView::drawnPosition(int column, int row) const {
  // Falls back to the cell's resting place when the cell is outside the board or shows no sprite.
  if (!gh::StarBoard::isInside(column, row) || !sprites_[column][row]) return cellOrigin(column, row);
  return sprites_[column][row].sprite->getPosition();
}

const gh::Star* StarBoardView::starUnder(const gh::StarBoard& board, gh::Vec2 point) const {
  return board.pointToStar(point,
                           [this](const gh::Star& star) { return drawnPosition(star.column, star.row); });
}

void StarBoardView::showRemoved(const gh::StarRemoved& removed) {
  const gh::Star& star = removed.star;
  Shown& shown = sprites_[star.column][star.row];
  // Read before the sprite is removed, so that the effects start where a sliding star is seen and
  // not at its target cell.
  const gh::Vec2 origin = shown ? shown.sprite->getPosition() : cellOrigin(star.column, star.row);
  if (removed.pointsLabel > 0) {
    showLandMark(layer_, centreOf(origin));
    showPointsLabel(layer_, centreOf(origin), removed.pointsLabel);
  }
  starSpecialEffect(star, origin, layer_, removed.burstParticles);
  if (shown) shown.sprite->removeFromParent();
  shown = {};
}

void StarBoardView::showRemoval(const gh::StarRemovalReport& report) {
  for (const gh::StarRemoved& removed : report.removed) showRemoved(removed);
  // Runs after the loop above has emptied the removed cells, which falling stars then take over;
  // reversed, showRemoved would take away stars that had just been moved there.
  showFall(report.fall);
}

// A star already sliding turns towards its new cell; the move always lasts the model's time.
void StarBoardView::slide(const gh::StarMove& move) {
  // Copied by value, because the source slot is cleared next. A sprite still in the target slot
  // would be overwritten without leaving the layer, so the target must be empty by now.
  Shown shown = sprites_[move.fromColumn][move.fromRow];
  sprites_[move.fromColumn][move.fromRow] = {};
  sprites_[move.toColumn][move.toRow] = shown;
  if (!shown) return;
  shown.sprite->setName(cellName(move.toColumn, move.toRow));
  // A star that falls and then shifts column in one report gets two slides; the second replaces
  // the first and heads straight for the final cell.
  shown.sprite->stopActionByTag(kSlideTag);
  gh::Action* action = shown.sprite->runAction(
      gh::MoveTo::create(gh::StarBoard::kMoveSeconds, cellOrigin(move.toColumn, move.toRow)));
  action->setTag(kSlideTag);
}

void StarBoardView::showFall(const gh::StarFallReport& report) {
  for (const gh::StarMove& move : report.falls) slide(move);
  for (const gh::StarMove& move : report.columnMoves) slide(move);
}

void StarBoardView::recolor(int column, int row, int color) {
  if (!gh::StarBoard::isInside(column, row)) return;
  Shown& shown = sprites_[column][row];
  if (!shown) return;
  shown.color = color;
  shown.sprite->setTexture(gh::StarColor::picture(color));
}

bool StarBoardView::isMoving() const {
  for (const auto& column : sprites_)
    for (const Shown& shown : column)
      if (shown && shown.sprite->getActionByTag(kSlideTag)) return true;
  return false;
}

void StarBoardView::pop(int column, int row, int burstParticles) {
  Shown& shown = sprites_[column][row];
  if (!shown) return;
  // The board is not told; the star is rebuilt from the cell and the stored colour just for the
  // burst.
  gh::Star star;
  star.color = shown.color;
  star.column = column;
  star.row = row;
  starSpecialEffect(star, shown.sprite->getPosition(), layer_, burstParticles);
  shown.sprite->removeFromParent();
  shown = {};
}

bool StarBoardView::popFirstFromRight(int burstParticles) {
  int column = -1, row = -1;
  // Visits every star but keeps only the first; pop waits until the scan is over.
  forEachFromRight([&](int c, int r) {
    if (column < 0) column = c, row = r;
  });
  if (column < 0) return false;
  pop(column, row, burstParticles);
  return true;
}

int StarBoardView::starsShown() const {
  int count = 0;
  forEachFromRight([&](int, int) { ++count; });
  return count;
}

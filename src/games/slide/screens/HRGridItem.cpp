/*
 * Builds a tile from a coloured square and a number label, and redraws both whenever the held
 * number is set.
 */
#include "games/slide/screens/HRGridItem.h"

#include <string>

#include "platform/LayerColor.h"

namespace {
// Left free on each side: a cell of 150 gets a square of 148.
constexpr float kSeam = 1;
}

gh::Ptr<HRGridItem> HRGridItem::createItem(float cellSize) {
  gh::Ptr<HRGridItem> item = gh::make<HRGridItem>();
  return item->init(cellSize) ? item : nullptr;
}

bool HRGridItem::init(float cellSize) {
  setContentSize({cellSize, cellSize});
  setAnchorPoint({0, 0});
  const float side = cellSize - 2 * kSeam;
  gh::Ptr<gh::LayerColor> background = gh::LayerColor::create({255, 255, 255, 255}, side, side);
  background->setPosition(kSeam, kSeam);
  background_ = background.get();
  addChild(background);
  gh::Ptr<gh::LabelAtlas> label = gh::LabelAtlas::create("", kDigitFont, 22, 30, '0');
  label->setAnchorPoint({0.5f, 0.5f});
  label->setPosition(cellSize / 2, cellSize / 2);
  label_ = label.get();
  addChild(label, 1);
  // Needs both pointers set above; num_ is still 0, so a new tile starts white and blank.
  updataBG();
  return true;
}

void HRGridItem::setNum(int num) {
  num_ = num;
  updataBG();
}

void HRGridItem::updataBG() {
  background_->setColor(num_ >= 1 ? kTileColor : kEmptyColor);
  label_->setString(num_ == 0 ? "" : std::to_string(num_));
}

#pragma once
#include "platform/LabelAtlas.h"
#include "platform/Node.h"

// One tile of the puzzle: a square of the cell's size less a one-unit seam, blue with a number in
// the digit font, or white and blank for the empty cell. Anchored at its bottom-left corner.
class HRGridItem : public gh::Node {
 public:
  static constexpr gh::Color3B kTileColor{46, 88, 167};
  static constexpr gh::Color3B kEmptyColor{255, 255, 255};
  static constexpr const char* kDigitFont = "1-9.png";

  static gh::Ptr<HRGridItem> createItem(float cellSize);

  int getNum() const { return num_; }
  void setNum(int num);
  gh::LabelAtlas* getLabel() const { return label_; }
  void setLabel(gh::LabelAtlas* label) { label_ = label; }
  // Refreshes the square's colour and the number for the number held.
  void updataBG();

 private:
  bool init(float cellSize);

  int num_ = 0;
  gh::Node* background_ = nullptr;
  gh::LabelAtlas* label_ = nullptr;
};

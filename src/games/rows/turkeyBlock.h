#pragma once
#include <memory>

#include "games/rows/turkeyRole.h"

namespace gh {

// One block on the board, as a plain record the screen mirrors with a picture.
struct turkeyBlock {
  static constexpr int kLightningColour = 5;

  int id = 0;  // unique within a board, never reused
  std::shared_ptr<const turkeyRole> shape;
  int row = 0;  // row and column of the left-most cell
  int col = 0;
  int width = 0;
  int height = 0;
  int colour = 0;

  int type() const { return shape ? shape->type() : 0; }
  bool isLightning() const { return colour == kLightningColour; }
  bool covers(int cellRow, int cellCol) const {
    return row == cellRow && cellCol >= col &&
           static_cast<long long>(cellCol) < static_cast<long long>(col) + width;
  }
};

}  // namespace gh

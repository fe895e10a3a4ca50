#pragma once
#include "games/tiles/TileTypes.h"

namespace gh {

// One tile of the board as a plain record; the screen mirrors it with a picture.
// Position is the bottom-left corner in board coordinates (y up).
struct Block {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  Color3B color{0, 0, 0};
  int opacity = 255;
  bool visible = true;
  bool isLong = false;
};

}  // namespace gh

#pragma once
#include "games/tiles/TileTypes.h"

namespace gh {

// The pictures of the long tile being (or last) held, in that tile's own coordinates, so that a
// screen can place its fill, cap, guide pictures and circle animation from them.
struct LongHold {
  int tileId = -1;   // -1 until a long tile has been pressed
  float height = 0;  // the long tile's height
  float fillY = 0;   // circle look: the fill rises; skinned look: stays 0
  float fillWidth = 0;
  float fillHeight = 0;  // skinned look: the fill grows from the finger
  float capY = 0;
  bool capVisible = true;
  // Circle look only.
  float circleY = 0;     // the tile's own circle picture
  float bgHeight = 0;    // "BlockBg"
  float lineHeight = 0;  // "BlockLine"
  Vec2 circleAnim;       // the repeating circle animation, in board coordinates
  bool circleAnimRunning = false;
  bool partsVisible = true;  // fill, cap, "BlockBg", "BlockCirle", "BlockLine", circle picture
  int partsOpacity = 255;
  bool complete = false;
};

}  // namespace gh

#pragma once
#include "platform/Renderer.h"

namespace gh {

// What a node draws in place of a picture that is missing or broken: a magenta and dark checker of
// 4 x 4 cells over the node's size (a 32 x 32 square about the node's origin when it has no size),
// so that the gap is plain to see and the layout stays readable.
class MissingPicture {
 public:
  static constexpr float kDefaultSide = 32;
  static constexpr Color4B kLight{255, 0, 255, 255};
  static constexpr Color4B kDark{64, 0, 64, 255};

  static void draw(Renderer& renderer, const Size& size, const Affine& transform, uint8_t opacity);
};

}  // namespace gh

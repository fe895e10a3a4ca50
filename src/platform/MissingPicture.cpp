/*
 * Paints the whole box in the light colour, then lays the dark cells over it, so half the cells
 * need no call of their own.
 */
#include "platform/MissingPicture.h"

namespace gh {

void MissingPicture::draw(Renderer& renderer, const Size& size, const Affine& transform, uint8_t opacity) {
  if (opacity == 0) return;
  Rect box{0, 0, size.width, size.height};
  if (size.width <= 0 || size.height <= 0)
    box = {-kDefaultSide / 2, -kDefaultSide / 2, kDefaultSide, kDefaultSide};
  Color4B light = kLight, dark = kDark;
  light.a = dark.a = opacity;
  renderer.fillRect(box, transform, light);
  constexpr int kCells = 4;
  const float cellW = box.width / kCells, cellH = box.height / kCells;
  for (int row = 0; row < kCells; ++row) {
    // Even rows start at column 1 and odd rows at column 0, which staggers the two dark cells of
    // each row.
    for (int col = (row + 1) % 2; col < kCells; col += 2)
      renderer.fillRect({box.x + col * cellW, box.y + row * cellH, cellW, cellH}, transform, dark);
  }
}

}  // namespace gh

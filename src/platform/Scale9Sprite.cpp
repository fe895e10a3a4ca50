/*
 * Draws a picture as a 3 x 3 grid whose corners keep their size while the edges and centre stretch
 * to the content size. Loading a texture resets the source rectangle and the content size to the
 * whole picture, so a custom rectangle or size has to be set after it; draw() then works out the
 * grid lines afresh each time.
 */
#include "platform/Scale9Sprite.h"

#include <algorithm>

#include "platform/Director.h"
#include "platform/MissingPicture.h"

namespace gh {

Ptr<Scale9Sprite> Scale9Sprite::create(const std::string& assetPath) {
  Ptr<Scale9Sprite> sprite = make<Scale9Sprite>();
  sprite->setTexture(assetPath);
  return sprite;
}

Ptr<Scale9Sprite> Scale9Sprite::create(const std::string& assetPath, const Rect& rect,
                                       const Rect& capInsets) {
  Ptr<Scale9Sprite> sprite = create(assetPath);
  // Must follow create(), which has just set the rectangle and size to those of the whole picture.
  sprite->rect_ = rect;
  sprite->capInsets_ = capInsets;
  sprite->setContentSize({rect.width, rect.height});
  return sprite;
}

Scale9Sprite::Scale9Sprite() { setAnchorPoint({0.5f, 0.5f}); }

void Scale9Sprite::setTexture(const std::string& assetPath) {
  texture_ = Director::getInstance().getTextureCache().addImage(assetPath);
  pictureMissing_ = !texture_ && !assetPath.empty();
  // A failed load leaves the earlier rectangle and content size as they were.
  if (!texture_) return;
  rect_ = {0, 0, static_cast<float>(texture_->width()), static_cast<float>(texture_->height())};
  setContentSize({rect_.width, rect_.height});
}

void Scale9Sprite::draw(Renderer& renderer, const Affine& transform) {
  const Size& size = getContentSize();
  if (!texture_ && pictureMissing_) MissingPicture::draw(renderer, size, transform, getDisplayedOpacity());
  if (!texture_ || getDisplayedOpacity() == 0 || size.width <= 0 || size.height <= 0) return;
  Rect centre = capInsets_;
  if (centre.width <= 0 || centre.height <= 0)
    centre = {rect_.width / 3, rect_.height / 3, rect_.width / 3, rect_.height / 3};
  // Source columns and rows (picture space, rows from the top).
  const float srcX[4] = {0, centre.x, centre.x + centre.width, rect_.width};
  const float srcY[4] = {0, centre.y, centre.y + centre.height, rect_.height};
  // Edges keep their size (shrunk evenly when the node is smaller than both edges).
  const float left = srcX[1], right = srcX[3] - srcX[2], top = srcY[1], bottom = srcY[3] - srcY[2];
  // With edges of 20 + 20 on a node 30 wide, the factor is 0.75: both edges become 15 and the
  // centre gets 0. The inner max avoids dividing by zero when there are no edges.
  const float fitX = std::min(1.0f, size.width / std::max(1.0f, left + right));
  const float fitY = std::min(1.0f, size.height / std::max(1.0f, top + bottom));
  const float dstX[4] = {0, left * fitX, size.width - right * fitX, size.width};
  // Local rows from the bottom: the picture's bottom edge first.
  const float dstY[4] = {size.height, size.height - top * fitY, bottom * fitY, 0};
  const Color4B tint = displayedTint();
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const Rect source{rect_.x + srcX[col], rect_.y + srcY[row], srcX[col + 1] - srcX[col],
                        srcY[row + 1] - srcY[row]};
      const Size piece{dstX[col + 1] - dstX[col], dstY[row] - dstY[row + 1]};
      // Skips pieces that have collapsed, such as the centre of a node too small for its edges.
      if (source.width <= 0 || source.height <= 0 || piece.width <= 0 || piece.height <= 0) continue;
      Affine m = transform;
      // Moves the origin to the piece's lower left corner; dstY falls as the row grows, so that
      // corner is at row + 1.
      m.tx += transform.a * dstX[col] + transform.c * dstY[row + 1];
      m.ty += transform.b * dstX[col] + transform.d * dstY[row + 1];
      renderer.drawTexture(*texture_, source, piece, m, tint);
    }
  }
}

}  // namespace gh

/*
 * Draws the left part of a sprite's picture as a progress bar, using the sprite only as a source
 * of picture, colour and opacity while this node supplies the size and transform.
 */
#include "platform/ProgressTimer.h"

#include <algorithm>

#include "platform/MissingPicture.h"

namespace gh {

Ptr<ProgressTimer> ProgressTimer::create(Ptr<Sprite> sprite) {
  Ptr<ProgressTimer> timer = make<ProgressTimer>();
  timer->setSprite(std::move(sprite));
  return timer;
}

ProgressTimer::ProgressTimer() { setAnchorPoint({0.5f, 0.5f}); }

void ProgressTimer::setPercentage(float percentage) { percentage_ = std::clamp(percentage, 0.0f, 100.0f); }

void ProgressTimer::setSprite(Ptr<Sprite> sprite) {
  sprite_ = std::move(sprite);
  // A null sprite leaves the previous content size in place.
  if (sprite_) setContentSize(sprite_->getContentSize());
}

void ProgressTimer::draw(Renderer& renderer, const Affine& transform) {
  if (!sprite_ || percentage_ <= 0 || getDisplayedOpacity() == 0) return;
  const float fraction = percentage_ / 100.0f;
  if (!sprite_->getTexture()) {
    // The placeholder appears only when a picture was named; a sprite without a path draws
    // nothing.
    if (!sprite_->getTexturePath().empty()) {
      const Size& size = getContentSize();
      MissingPicture::draw(renderer, {size.width * fraction, size.height}, transform, getDisplayedOpacity());
    }
    return;
  }
  Rect source = sprite_->getTextureRect();
  // Source and target widths shrink by the same fraction, so the picture is cut off, not squeezed.
  source.width *= fraction;
  const Size& size = getContentSize();
  const Color4B own = displayedTint();
  const Color3B& spriteColor = sprite_->getColor();
  // 255 is neutral; 200 with 128 gives 100, rounded down.
  const auto mix = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a * b / 255); };
  const Color4B tint{mix(own.r, spriteColor.r), mix(own.g, spriteColor.g), mix(own.b, spriteColor.b),
                     mix(own.a, sprite_->getOpacity())};
  renderer.drawTexture(*sprite_->getTexture(), source, {size.width * fraction, size.height}, transform, tint);
}

}  // namespace gh

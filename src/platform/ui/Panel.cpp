/*
 * Paints a background in two layers across the whole content rectangle, the solid colour first and
 * the picture over it, both under the displayed tint.
 */
#include "platform/ui/Panel.h"

#include "platform/Director.h"

namespace gh::ui {

Ptr<Panel> Panel::create() { return make<Panel>(); }

// Replaces the centred anchor that Widget's constructor sets.
Panel::Panel() { setAnchorPoint({0, 0}); }

void Panel::setBackGroundImage(const std::string& assetPath) {
  imagePath_ = assetPath;
  image_ = Director::getInstance().getTextureCache().addImage(assetPath);
}

void Panel::draw(Renderer& renderer, const Affine& transform) {
  const Size& size = getContentSize();
  if (size.width <= 0 || size.height <= 0) return;
  const Color4B tint = displayedTint();
  if (colorType_ == BackGroundColorType::Solid) {
    // The product is computed as int, so it cannot wrap: 128 * 128 / 255 gives 64, and a factor of
    // 255 leaves the other value unchanged.
    const auto mix = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a * b / 255); };
    const Color4B fill{mix(backgroundColor_.r, tint.r), mix(backgroundColor_.g, tint.g),
                       mix(backgroundColor_.b, tint.b), mix(backgroundOpacity_, tint.a)};
    if (fill.a > 0) renderer.fillRect({0, 0, size.width, size.height}, transform, fill);
  }
  if (image_ && tint.a > 0) {
    const Rect source{0, 0, static_cast<float>(image_->width()), static_cast<float>(image_->height())};
    renderer.drawTexture(*image_, source, size, transform, tint);
  }
}

}  // namespace gh::ui

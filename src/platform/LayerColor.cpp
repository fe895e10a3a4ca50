/*
 * Stores the given colour as node colour and opacity, then fills the content area with the
 * resulting tint when drawn.
 */
#include "platform/LayerColor.h"

namespace gh {

// Runs after the Layer constructor, which has just switched cascading on.
LayerColor::LayerColor() { setCascadeOpacityEnabled(false); }

Ptr<LayerColor> LayerColor::create(const Color4B& color) {
  Ptr<LayerColor> layer = make<LayerColor>();
  layer->setColor({color.r, color.g, color.b});
  layer->setOpacity(color.a);
  return layer;
}

Ptr<LayerColor> LayerColor::create(const Color4B& color, float width, float height) {
  Ptr<LayerColor> layer = create(color);
  // Replaces the full-screen size that the Layer constructor set.
  layer->setContentSize({width, height});
  return layer;
}

void LayerColor::draw(Renderer& renderer, const Affine& transform) {
  const Size& size = getContentSize();
  if (getDisplayedOpacity() == 0 || size.width <= 0 || size.height <= 0) return;
  renderer.fillRect({0, 0, size.width, size.height}, transform, displayedTint());
}

}  // namespace gh

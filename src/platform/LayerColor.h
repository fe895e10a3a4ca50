#pragma once
#include "platform/Layer.h"

namespace gh {

// A layer filled with one colour (alpha = opacity).
class LayerColor : public Layer {
 public:
  // Full-screen when width / height are not given.
  static Ptr<LayerColor> create(const Color4B& color);
  static Ptr<LayerColor> create(const Color4B& color, float width, float height);
  LayerColor() = default;

  void draw(Renderer& renderer, const Affine& transform) override;
};

}  // namespace gh

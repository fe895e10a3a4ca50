#pragma once
#include "platform/Layer.h"

namespace gh {

// A layer filled with one colour (alpha = opacity). Unlike other layers its opacity does not cascade:
// it is the alpha of the fill (a dim behind a dialog), and what sits on the fill stays opaque.
class LayerColor : public Layer {
 public:
  // Full-screen when width / height are not given.
  static Ptr<LayerColor> create(const Color4B& color);
  static Ptr<LayerColor> create(const Color4B& color, float width, float height);
  LayerColor();

  void draw(Renderer& renderer, const Affine& transform) override;
};

}  // namespace gh

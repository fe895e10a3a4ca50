#pragma once
#include <memory>
#include <string>

#include "platform/Node.h"

namespace gh {

// A picture drawn in nine pieces so that its corners keep their size when the node is resized.
// capInsets is the stretchable centre inside the picture rectangle (x, y, width, height, origin at
// the rectangle's top-left); an empty one takes the middle third. A missing or broken picture is
// drawn as the MissingPicture placeholder.
class Scale9Sprite : public Node {
 public:
  static Ptr<Scale9Sprite> create(const std::string& assetPath);
  static Ptr<Scale9Sprite> create(const std::string& assetPath, const Rect& rect, const Rect& capInsets);
  Scale9Sprite();

  void setTexture(const std::string& assetPath);
  const std::shared_ptr<Texture>& getTexture() const { return texture_; }
  void setTextureRect(const Rect& rect) { rect_ = rect; }
  const Rect& getTextureRect() const { return rect_; }
  void setCapInsets(const Rect& insets) { capInsets_ = insets; }
  const Rect& getCapInsets() const { return capInsets_; }
  // The drawn size (= content size).
  void setPreferredSize(const Size& size) { setContentSize(size); }
  const Size& getPreferredSize() const { return getContentSize(); }

  void draw(Renderer& renderer, const Affine& transform) override;

 private:
  std::shared_ptr<Texture> texture_;
  Rect rect_;
  Rect capInsets_;
  bool pictureMissing_ = false;
};

}  // namespace gh

#pragma once
#include <memory>
#include <string>

#include "platform/Node.h"
#include "platform/SpriteFrame.h"

namespace gh {

// A picture (or a rectangle of one). Content size = the rectangle's size; anchor 0.5, 0.5.
// A missing or broken picture is drawn as the MissingPicture placeholder (one log line per name),
// never a failure.
class Sprite : public Node {
 public:
  static Ptr<Sprite> create();
  static Ptr<Sprite> create(const std::string& assetPath);
  static Ptr<Sprite> create(const std::string& assetPath, const Rect& rect);
  static Ptr<Sprite> createWithSpriteFrame(Ptr<SpriteFrame> frame);
  Sprite();

  // Replaces the picture; the content size becomes the picture's size when it is found.
  void setTexture(const std::string& assetPath);
  void setTexture(std::shared_ptr<Texture> texture);
  const std::shared_ptr<Texture>& getTexture() const { return texture_; }
  void setTextureRect(const Rect& rect);
  const Rect& getTextureRect() const { return rect_; }
  void setSpriteFrame(Ptr<SpriteFrame> frame);
  // The current picture and rectangle as a frame.
  Ptr<SpriteFrame> getSpriteFrame() const;
  const std::string& getTexturePath() const { return path_; }

  void setFlippedX(bool flipped) { flippedX_ = flipped; }
  void setFlippedY(bool flipped) { flippedY_ = flipped; }
  bool isFlippedX() const { return flippedX_; }
  bool isFlippedY() const { return flippedY_; }

  void draw(Renderer& renderer, const Affine& transform) override;

 private:
  std::shared_ptr<Texture> texture_;
  Rect rect_;
  std::string path_;
  bool flippedX_ = false;
  bool flippedY_ = false;
};

}  // namespace gh

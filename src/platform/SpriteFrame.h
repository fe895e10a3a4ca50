#pragma once
#include <memory>
#include <string>

#include "platform/Ptr.h"
#include "platform/Ref.h"
#include "platform/Renderer.h"

namespace gh {

// A picture and a rectangle of it (pixels, origin top-left of the picture).
class SpriteFrame : public Ref {
 public:
  // The whole picture. A missing picture gives a frame with no texture and an empty rectangle.
  static Ptr<SpriteFrame> create(const std::string& assetPath);
  static Ptr<SpriteFrame> create(const std::string& assetPath, const Rect& rect);
  static Ptr<SpriteFrame> createWithTexture(std::shared_ptr<Texture> texture, const Rect& rect,
                                            const std::string& assetPath = {});

  const std::shared_ptr<Texture>& getTexture() const { return texture_; }
  const Rect& getRect() const { return rect_; }
  const std::string& getPath() const { return path_; }

 private:
  std::shared_ptr<Texture> texture_;
  Rect rect_;
  std::string path_;
};

}  // namespace gh

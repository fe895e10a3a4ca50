/*
 * Pairs a texture with the rectangle of it to draw. Loading by path goes through the Director's
 * texture cache, so frames of one path share a texture while it stays cached; createWithTexture
 * takes the caller's texture and never touches the cache.
 */
#include "platform/SpriteFrame.h"

#include "platform/Director.h"

namespace gh {

Ptr<SpriteFrame> SpriteFrame::create(const std::string& assetPath) {
  Ptr<SpriteFrame> frame = make<SpriteFrame>();
  frame->path_ = assetPath;
  frame->texture_ = Director::getInstance().getTextureCache().addImage(assetPath);
  // A failed load leaves texture_ null, so its size can only be read behind this check.
  if (frame->texture_)
    frame->rect_ = {0, 0, static_cast<float>(frame->texture_->width()),
                    static_cast<float>(frame->texture_->height())};
  return frame;
}

Ptr<SpriteFrame> SpriteFrame::create(const std::string& assetPath, const Rect& rect) {
  Ptr<SpriteFrame> frame = create(assetPath);
  // Replaces the whole-picture rectangle, even when the picture failed to load.
  frame->rect_ = rect;
  return frame;
}

Ptr<SpriteFrame> SpriteFrame::createWithTexture(std::shared_ptr<Texture> texture, const Rect& rect,
                                                const std::string& assetPath) {
  Ptr<SpriteFrame> frame = make<SpriteFrame>();
  frame->path_ = assetPath;
  frame->texture_ = std::move(texture);
  frame->rect_ = rect;
  return frame;
}

}  // namespace gh

/*
 * Draws a rectangle of a texture as a node and keeps the node's size in step with it. Each way of
 * setting a picture ends in setTextureRect() when there is a texture, so draw() can map rect_ onto
 * the content size, after folding any flip into a copy of the transform.
 */
#include "platform/Sprite.h"

#include "platform/Director.h"
#include "platform/MissingPicture.h"

namespace gh {

namespace {
Rect wholePicture(const Texture& texture) {
  return {0, 0, static_cast<float>(texture.width()), static_cast<float>(texture.height())};
}
}  // namespace

Ptr<Sprite> Sprite::create() { return make<Sprite>(); }

Ptr<Sprite> Sprite::create(const std::string& assetPath) {
  Ptr<Sprite> sprite = make<Sprite>();
  sprite->setTexture(assetPath);
  return sprite;
}

Ptr<Sprite> Sprite::create(const std::string& assetPath, const Rect& rect) {
  Ptr<Sprite> sprite = create(assetPath);
  // Must follow the texture, because setTexture() resets the rectangle to the whole picture.
  sprite->setTextureRect(rect);
  return sprite;
}

Ptr<Sprite> Sprite::createWithSpriteFrame(Ptr<SpriteFrame> frame) {
  Ptr<Sprite> sprite = make<Sprite>();
  sprite->setSpriteFrame(std::move(frame));
  return sprite;
}

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

void Sprite::setTexture(const std::string& assetPath) {
  path_ = assetPath;
  texture_ = Director::getInstance().getTextureCache().addImage(assetPath);
  // Without a texture the path stays set and the size unchanged, so draw() shows the placeholder
  // at the old size.
  if (texture_) setTextureRect(wholePicture(*texture_));
}

void Sprite::setTexture(std::shared_ptr<Texture> texture) {
  path_.clear();
  texture_ = std::move(texture);
  if (texture_) setTextureRect(wholePicture(*texture_));
}

void Sprite::setTextureRect(const Rect& rect) {
  rect_ = rect;
  setContentSize({rect.width, rect.height});
}

void Sprite::setSpriteFrame(Ptr<SpriteFrame> frame) {
  if (!frame) return;
  path_ = frame->getPath();
  texture_ = frame->getTexture();
  if (texture_) setTextureRect(frame->getRect());
}

Ptr<SpriteFrame> Sprite::getSpriteFrame() const {
  return SpriteFrame::createWithTexture(texture_, rect_, path_);
}

void Sprite::draw(Renderer& renderer, const Affine& transform) {
  if (getDisplayedOpacity() == 0) return;
  const Size& size = getContentSize();
  if (!texture_) {
    if (!path_.empty()) MissingPicture::draw(renderer, size, transform, getDisplayedOpacity());
    return;
  }
  Affine m = transform;
  // A flip mirrors the local rectangle about its middle.
  if (flippedX_) {
    // The shift uses m.a before its sign changes. With a = 1, b = 0, tx = 10 and width 40, tx
    // becomes 50 and a becomes -1, so x 0 lands at 50 and x 40 at 10.
    m.tx += m.a * size.width;
    m.ty += m.b * size.width;
    m.a = -m.a;
    m.b = -m.b;
  }
  if (flippedY_) {
    m.tx += m.c * size.height;
    m.ty += m.d * size.height;
    m.c = -m.c;
    m.d = -m.d;
  }
  renderer.drawTexture(*texture_, rect_, size, m, displayedTint());
}

}  // namespace gh

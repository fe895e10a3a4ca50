/*
 * Reveals a picture from the left by cutting the source and the target to the same fraction, so
 * the visible part is not squeezed. Each load that finds a texture also sizes the bar, until a
 * caller sets a size of its own.
 */
#include "platform/ui/LoadingBar.h"

#include <algorithm>

#include "platform/Director.h"
#include "platform/MissingPicture.h"

namespace gh::ui {

Ptr<LoadingBar> LoadingBar::create(const std::string& assetPath, float percent) {
  Ptr<LoadingBar> bar = make<LoadingBar>();
  if (!assetPath.empty()) bar->loadTexture(assetPath);
  bar->setPercent(percent);
  return bar;
}

void LoadingBar::loadTexture(const std::string& assetPath) {
  texture_ = Director::getInstance().getTextureCache().addImage(assetPath);
  // With an empty path the bar has no picture by choice, so no placeholder is drawn.
  pictureMissing_ = !texture_ && !assetPath.empty();
  // The qualified call leaves sizeSet_ false, so a later picture can still resize the bar.
  if (texture_ && !sizeSet_)
    Widget::setContentSize({static_cast<float>(texture_->width()), static_cast<float>(texture_->height())});
}

void LoadingBar::setContentSize(const Size& size) {
  sizeSet_ = true;
  Widget::setContentSize(size);
}

void LoadingBar::setPercent(float percent) { percent_ = std::clamp(percent, 0.0f, 100.0f); }

void LoadingBar::draw(Renderer& renderer, const Affine& transform) {
  if (percent_ <= 0 || getDisplayedOpacity() == 0) return;
  const float fraction = percent_ / 100.0f;
  const Size& size = getContentSize();
  if (!texture_) {
    if (pictureMissing_)
      MissingPicture::draw(renderer, {size.width * fraction, size.height}, transform, getDisplayedOpacity());
    return;
  }
  // At 25 percent a texture 200 wide gives a source 50 wide, drawn over a quarter of the bar's
  // width.
  const Rect source{0, 0, static_cast<float>(texture_->width()) * fraction,
                    static_cast<float>(texture_->height())};
  renderer.drawTexture(*texture_, source, {size.width * fraction, size.height}, transform, displayedTint());
}

}  // namespace gh::ui

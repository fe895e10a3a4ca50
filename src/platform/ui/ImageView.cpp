/*
 * Draws one cached texture stretched to the widget's size. path_ is kept beside texture_ so that
 * draw can tell a view that was given no picture, which draws nothing, from one whose picture
 * failed to load, which draws the placeholder.
 */
#include "platform/ui/ImageView.h"

#include "platform/Director.h"
#include "platform/MissingPicture.h"

namespace gh::ui {

Ptr<ImageView> ImageView::create() { return make<ImageView>(); }

Ptr<ImageView> ImageView::create(const std::string& assetPath) {
  Ptr<ImageView> view = make<ImageView>();
  view->loadTexture(assetPath);
  return view;
}

void ImageView::loadTexture(const std::string& assetPath) {
  path_ = assetPath;
  texture_ = Director::getInstance().getTextureCache().addImage(assetPath);
  // The base call leaves sizeSet_ alone, so the next picture can still resize the view.
  if (texture_ && !sizeSet_)
    Widget::setContentSize({static_cast<float>(texture_->width()), static_cast<float>(texture_->height())});
}

void ImageView::setContentSize(const Size& size) {
  sizeSet_ = true;
  Widget::setContentSize(size);
}

void ImageView::draw(Renderer& renderer, const Affine& transform) {
  if (getDisplayedOpacity() == 0) return;
  if (!texture_) {
    if (!path_.empty()) MissingPicture::draw(renderer, getContentSize(), transform, getDisplayedOpacity());
    return;
  }
  const Rect source{0, 0, static_cast<float>(texture_->width()), static_cast<float>(texture_->height())};
  renderer.drawTexture(*texture_, source, getContentSize(), transform, displayedTint());
}

}  // namespace gh::ui

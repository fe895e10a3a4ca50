/*
 * Draws text as one textured cell per char. The sheet comes from the director's texture cache, and
 * any change of text or cell size recomputes the content size. Drawing needs no layout step, since
 * a character's place follows from its index alone.
 */
#include "platform/LabelAtlas.h"

#include "platform/Director.h"
#include "platform/MissingPicture.h"

namespace gh {

Ptr<LabelAtlas> LabelAtlas::create(const std::string& text, const std::string& sheetPath, int cellWidth,
                                   int cellHeight, char firstChar) {
  Ptr<LabelAtlas> label = make<LabelAtlas>();
  label->setSheet(sheetPath, cellWidth, cellHeight, firstChar);
  label->setString(text);
  return label;
}

LabelAtlas::LabelAtlas() = default;

void LabelAtlas::setString(const std::string& text) {
  text_ = text;
  updateSize();
}

void LabelAtlas::setSheet(const std::string& sheetPath, int cellWidth, int cellHeight, char firstChar) {
  sheetPath_ = sheetPath;
  sheet_ = Director::getInstance().getTextureCache().addImage(sheetPath);
  // Negative sizes become 0, which draw checks before it divides by them.
  cellWidth_ = cellWidth < 0 ? 0 : cellWidth;
  cellHeight_ = cellHeight < 0 ? 0 : cellHeight;
  firstChar_ = firstChar;
  updateSize();
}

// Counts bytes, so a multi-byte UTF-8 character takes up several cells.
void LabelAtlas::updateSize() {
  setContentSize(
      {static_cast<float>(cellWidth_) * static_cast<float>(text_.size()), static_cast<float>(cellHeight_)});
}

void LabelAtlas::draw(Renderer& renderer, const Affine& transform) {
  if (getDisplayedOpacity() == 0) return;
  if (!sheet_) {
    // A path without a texture means the picture failed to load; with no path, no sheet was asked
    // for and nothing is drawn.
    if (!sheetPath_.empty())
      MissingPicture::draw(renderer, getContentSize(), transform, getDisplayedOpacity());
    return;
  }
  if (cellWidth_ == 0 || cellHeight_ == 0) return;
  // Whole cells only; a leftover strip at the right or bottom edge is ignored.
  const int columns = sheet_->width() / cellWidth_;
  const int rows = sheet_->height() / cellHeight_;
  if (columns == 0 || rows == 0) return;
  const Color4B tint = displayedTint();
  const Size cell{static_cast<float>(cellWidth_), static_cast<float>(cellHeight_)};
  for (size_t i = 0; i < text_.size(); ++i) {
    // Compared as unsigned so that bytes above 127 do not turn negative. With firstChar_ '0' and 5
    // columns, '7' has index 7: column 2, row 1.
    const int index = static_cast<unsigned char>(text_[i]) - static_cast<unsigned char>(firstChar_);
    // A character outside the sheet is left blank but keeps its width.
    if (index < 0 || index >= columns * rows) continue;
    const Rect source{static_cast<float>(index % columns * cellWidth_),
                      static_cast<float>(index / columns * cellHeight_), cell.width, cell.height};
    Affine m = transform;
    const float x = cell.width * static_cast<float>(i);
    // Steps along the node's own x axis, so the text follows its rotation and scale.
    m.tx += transform.a * x;
    m.ty += transform.b * x;
    renderer.drawTexture(*sheet_, source, cell, m, tint);
  }
}

}  // namespace gh

/*
 * Shows a LabelAtlas as a widget; the atlas is not a child node, so draw visits it with the
 * widget's own opacity and colour.
 */
#include "platform/ui/TextAtlas.h"

namespace gh::ui {

Ptr<TextAtlas> TextAtlas::create(const std::string& text, const std::string& sheetPath, int cellWidth,
                                 int cellHeight, char firstChar) {
  Ptr<TextAtlas> widget = make<TextAtlas>();
  widget->setProperty(text, sheetPath, cellWidth, cellHeight, firstChar);
  return widget;
}

TextAtlas::TextAtlas() : atlas_(make<LabelAtlas>()) {}

void TextAtlas::setProperty(const std::string& text, const std::string& sheetPath, int cellWidth,
                            int cellHeight, char firstChar) {
  atlas_->setSheet(sheetPath, cellWidth, cellHeight, firstChar);
  // Must follow setSheet, so that the widget takes its size from the atlas with the new cells in
  // place.
  setString(text);
}

void TextAtlas::setString(const std::string& text) {
  atlas_->setString(text);
  Widget::setContentSize(atlas_->getContentSize());
}

void TextAtlas::draw(Renderer& renderer, const Affine& transform) {
  atlas_->visit(renderer, transform, getDisplayedOpacity(), getDisplayedColor());
}

}  // namespace gh::ui

/*
 * Wraps a Label so that text can be placed and touched as a widget. The setters here pass their
 * value to label_ and then call fitSize, without which hit tests would use the old bounds.
 */
#include "platform/ui/Text.h"

namespace gh::ui {

Ptr<Text> Text::create(const std::string& text, const std::string& font, float size) {
  Ptr<Text> widget = make<Text>();
  widget->label_->setSystemFontName(font);
  widget->label_->setSystemFontSize(size);
  // Comes last because its fitSize also takes in the font and size set directly on the label.
  widget->setString(text);
  return widget;
}

Text::Text() : label_(Label::createWithSystemFont({}, "Helvetica", 20)) {
  label_->setAnchorPoint({0, 0});
  fitSize();
}

void Text::fitSize() { Widget::setContentSize(label_->getContentSize()); }

void Text::setString(const std::string& text) {
  label_->setString(text);
  fitSize();
}

void Text::setFontName(const std::string& font) {
  label_->setSystemFontName(font);
  fitSize();
}

void Text::setFontSize(float size) {
  label_->setSystemFontSize(size);
  fitSize();
}

void Text::setTextAreaSize(const Size& size) {
  label_->setDimensions(size.width, size.height);
  fitSize();
}

void Text::setTextHorizontalAlignment(TextAlign align) {
  label_->setHorizontalAlignment(align);
  fitSize();
}

void Text::setTextVerticalAlignment(TextVAlign valign) {
  label_->setVerticalAlignment(valign);
  fitSize();
}

void Text::draw(Renderer& renderer, const Affine& transform) {
  // The label is not a child node, so it is visited here by hand.
  label_->visit(renderer, transform, getDisplayedOpacity(), getDisplayedColor());
}

}  // namespace gh::ui

/*
 * Keeps a texture of the rendered text in step with the string and style. Setters change a field
 * and call renderText, which replaces the texture and resizes the node, so draw only has to tint
 * and place what is ready. Rendering goes through the director's renderer, which must therefore be
 * usable before a label is built.
 */
#include "platform/Label.h"

#include "platform/Director.h"

namespace gh {

Ptr<Label> Label::createWithSystemFont(const std::string& text, const std::string& font, float size,
                                       const Size& dimensions, TextAlign align, TextVAlign valign) {
  Ptr<Label> label = make<Label>();
  label->text_ = text;
  label->style_.font = font;
  label->style_.size = size;
  label->style_.dimensions = dimensions;
  label->style_.align = align;
  label->style_.valign = valign;
  // The fields are set directly so that all of them cost one render here instead of one for each
  // setter.
  label->renderText();
  return label;
}

Label::Label() {
  setAnchorPoint({0.5f, 0.5f});
  renderText();
}

void Label::setString(const std::string& text) {
  // Skips the costly render when a caller sets the same text again, say on each frame; the style
  // setters have no such check.
  if (text == text_) return;
  text_ = text;
  renderText();
}

void Label::setSystemFontName(const std::string& font) {
  style_.font = font;
  renderText();
}

void Label::setSystemFontSize(float size) {
  style_.size = size;
  renderText();
}

void Label::setDimensions(float width, float height) {
  style_.dimensions = {width, height};
  renderText();
}

void Label::setAlignment(TextAlign align, TextVAlign valign) {
  style_.align = align;
  style_.valign = valign;
  renderText();
}

void Label::setHorizontalAlignment(TextAlign align) { setAlignment(align, style_.valign); }

void Label::setVerticalAlignment(TextVAlign valign) { setAlignment(style_.align, valign); }

void Label::renderText() {
  texture_ = Director::getInstance().getRenderer().renderText(text_, style_);
  // Without a texture the size falls to zero, so no stale size is left from the text before.
  setContentSize(texture_
                     ? Size{static_cast<float>(texture_->width()), static_cast<float>(texture_->height())}
                     : Size{});
}

void Label::draw(Renderer& renderer, const Affine& transform) {
  if (!texture_ || texture_->width() == 0 || texture_->height() == 0) return;
  const Color4B tint = displayedTint();
  // Multiplies two channels with 255 as one: 128 with 255 stays 128, and 128 with 128 gives 64.
  // The product is an int, so it does not overflow.
  const auto mix = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a * b / 255); };
  const Color4B color{mix(tint.r, textColor_.r), mix(tint.g, textColor_.g), mix(tint.b, textColor_.b),
                      mix(tint.a, textColor_.a)};
  if (color.a == 0) return;
  const Rect source{0, 0, static_cast<float>(texture_->width()), static_cast<float>(texture_->height())};
  renderer.drawTexture(*texture_, source, getContentSize(), transform, color);
}

}  // namespace gh

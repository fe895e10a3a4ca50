#pragma once
#include <memory>
#include <string>

#include "platform/Node.h"

namespace gh {

// System-font text. Its content size is the size of the text texture the renderer makes (the
// dimensions when they are set). Anchor 0.5, 0.5. The text colour multiplies the node colour.
class Label : public Node {
 public:
  static Ptr<Label> createWithSystemFont(const std::string& text, const std::string& font, float size,
                                         const Size& dimensions = {}, TextAlign align = TextAlign::Left,
                                         TextVAlign valign = TextVAlign::Top);
  Label();

  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  void setSystemFontName(const std::string& font);
  const std::string& getSystemFontName() const { return style_.font; }
  void setSystemFontSize(float size);
  float getSystemFontSize() const { return style_.size; }
  void setDimensions(float width, float height);
  const Size& getDimensions() const { return style_.dimensions; }
  void setAlignment(TextAlign align, TextVAlign valign);
  void setHorizontalAlignment(TextAlign align);
  void setVerticalAlignment(TextVAlign valign);
  const TextStyle& getTextStyle() const { return style_; }
  void setTextColor(const Color4B& color) { textColor_ = color; }
  const Color4B& getTextColor() const { return textColor_; }
  const std::shared_ptr<Texture>& getTexture() const { return texture_; }

  void draw(Renderer& renderer, const Affine& transform) override;

 private:
  void renderText();

  std::string text_;
  TextStyle style_;
  Color4B textColor_;
  std::shared_ptr<Texture> texture_;
};

}  // namespace gh

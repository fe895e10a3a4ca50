/*
 * Declares a widget that keeps no text state of its own: getters read from the owned label and
 * setters write to it, refitting the widget where the extent can change.
 */
#pragma once
#include <string>

#include "platform/Label.h"
#include "platform/ui/Widget.h"

namespace gh::ui {

// System-font text as a widget; its size follows the text.
class Text : public Widget {
 public:
  static Ptr<Text> create(const std::string& text = {}, const std::string& font = "Helvetica",
                          float size = 20);
  Text();

  void setString(const std::string& text);
  const std::string& getString() const { return label_->getString(); }
  void setFontName(const std::string& font);
  const std::string& getFontName() const { return label_->getSystemFontName(); }
  void setFontSize(float size);
  float getFontSize() const { return label_->getSystemFontSize(); }
  // Colour does not change the extent, so no refit is needed.
  void setTextColor(const Color4B& color) { label_->setTextColor(color); }
  const Color4B& getTextColor() const { return label_->getTextColor(); }
  void setTextAreaSize(const Size& size);
  void setTextHorizontalAlignment(TextAlign align);
  void setTextVerticalAlignment(TextVAlign valign);
  // The widget keeps ownership. Text or font changed through this pointer does not refit the
  // widget.
  Label* getLabel() const { return label_.get(); }

  void draw(Renderer& renderer, const Affine& transform) override;

 private:
  void fitSize();
  Ptr<Label> label_;
};

}  // namespace gh::ui

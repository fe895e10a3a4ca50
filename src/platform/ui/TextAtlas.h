#pragma once
#include <string>

#include "platform/LabelAtlas.h"
#include "platform/ui/Widget.h"

namespace gh::ui {

// A digit label (cells of a sheet) as a widget; its size follows the text.
class TextAtlas : public Widget {
 public:
  static Ptr<TextAtlas> create(const std::string& text, const std::string& sheetPath, int cellWidth,
                               int cellHeight, char firstChar);
  TextAtlas();

  void setProperty(const std::string& text, const std::string& sheetPath, int cellWidth, int cellHeight,
                   char firstChar);
  void setString(const std::string& text);
  const std::string& getString() const { return atlas_->getString(); }
  LabelAtlas* getAtlas() const { return atlas_.get(); }

  void draw(Renderer& renderer, const Affine& transform) override;

 private:
  Ptr<LabelAtlas> atlas_;
};

}  // namespace gh::ui

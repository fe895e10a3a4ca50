#pragma once
#include <memory>
#include <string>

#include "platform/Node.h"

namespace gh {

// Text drawn from a sheet of equal cells (digit label). Character c uses cell c - firstChar, counted
// left to right, then top to bottom. Content size = characters x cell width by cell height; anchor 0, 0.
class LabelAtlas : public Node {
 public:
  static Ptr<LabelAtlas> create(const std::string& text, const std::string& sheetPath, int cellWidth,
                                int cellHeight, char firstChar);
  LabelAtlas();

  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  void setSheet(const std::string& sheetPath, int cellWidth, int cellHeight, char firstChar);
  const std::string& getSheetPath() const { return sheetPath_; }
  int getCellWidth() const { return cellWidth_; }
  int getCellHeight() const { return cellHeight_; }
  char getFirstChar() const { return firstChar_; }

  void draw(Renderer& renderer, const Affine& transform) override;

 private:
  void updateSize();

  std::string text_;
  std::string sheetPath_;
  std::shared_ptr<Texture> sheet_;
  int cellWidth_ = 0;
  int cellHeight_ = 0;
  char firstChar_ = '0';
};

}  // namespace gh

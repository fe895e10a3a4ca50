#pragma once
#include <memory>
#include <string>

#include "platform/ui/Widget.h"

namespace gh::ui {

// A container with an optional background: a solid colour or a picture stretched to its size.
// Touch is off by default; a dialog turns it on to swallow every touch inside it. Anchor 0, 0.
class Panel : public Widget {
 public:
  enum class BackGroundColorType { None, Solid };

  static Ptr<Panel> create();
  Panel();

  void setBackGroundColorType(BackGroundColorType type) { colorType_ = type; }
  BackGroundColorType getBackGroundColorType() const { return colorType_; }
  void setBackGroundColor(const Color3B& color) { backgroundColor_ = color; }
  const Color3B& getBackGroundColor() const { return backgroundColor_; }
  void setBackGroundColorOpacity(uint8_t opacity) { backgroundOpacity_ = opacity; }
  uint8_t getBackGroundColorOpacity() const { return backgroundOpacity_; }
  void setBackGroundImage(const std::string& assetPath);
  const std::string& getBackGroundImage() const { return imagePath_; }

  void draw(Renderer& renderer, const Affine& transform) override;

 private:
  BackGroundColorType colorType_ = BackGroundColorType::None;
  Color3B backgroundColor_;
  uint8_t backgroundOpacity_ = 255;
  std::string imagePath_;
  std::shared_ptr<Texture> image_;
};

}  // namespace gh::ui

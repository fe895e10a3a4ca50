#pragma once
#include <memory>
#include <string>

#include "platform/ui/Widget.h"

namespace gh::ui {

// A picture as a widget. Its size is the picture's unless a size was set.
class ImageView : public Widget {
 public:
  static Ptr<ImageView> create();
  static Ptr<ImageView> create(const std::string& assetPath);
  ImageView() = default;

  void loadTexture(const std::string& assetPath);
  const std::string& getTexturePath() const { return path_; }
  // With true the widget keeps its set size and stretches the picture.
  void ignoreContentAdaptWithSize(bool ignore) { adaptToPicture_ = ignore; }
  void setContentSize(const Size& size) override;

  void draw(Renderer& renderer, const Affine& transform) override;

 private:
  std::string path_;
  std::shared_ptr<Texture> texture_;
  bool adaptToPicture_ = true;
};

}  // namespace gh::ui

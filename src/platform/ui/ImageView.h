#pragma once
#include <memory>
#include <string>

#include "platform/ui/Widget.h"

namespace gh::ui {

// A picture as a widget. Its size is the picture's unless a size was set. A missing or broken
// picture is drawn as the MissingPicture placeholder.
class ImageView : public Widget {
 public:
  static Ptr<ImageView> create();
  static Ptr<ImageView> create(const std::string& assetPath);
  ImageView() = default;

  void loadTexture(const std::string& assetPath);
  const std::string& getTexturePath() const { return path_; }
  // A set size stays; the picture is stretched to it.
  void setContentSize(const Size& size) override;

  void draw(Renderer& renderer, const Affine& transform) override;

 private:
  std::string path_;
  std::shared_ptr<Texture> texture_;
  bool sizeSet_ = false;
};

}  // namespace gh::ui

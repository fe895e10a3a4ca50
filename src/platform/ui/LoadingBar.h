#pragma once
#include <memory>
#include <string>

#include "platform/ui/Widget.h"

namespace gh::ui {

// A bar picture shown from the left up to `percent` (0..100) of its width.
class LoadingBar : public Widget {
 public:
  static Ptr<LoadingBar> create(const std::string& assetPath = {}, float percent = 100);
  LoadingBar() = default;

  void loadTexture(const std::string& assetPath);
  // Clamped to 0..100.
  void setPercent(float percent);
  float getPercent() const { return percent_; }

  void setContentSize(const Size& size) override;
  void draw(Renderer& renderer, const Affine& transform) override;

 private:
  std::shared_ptr<Texture> texture_;
  bool pictureMissing_ = false;
  float percent_ = 100;
  bool sizeSet_ = false;
};

}  // namespace gh::ui

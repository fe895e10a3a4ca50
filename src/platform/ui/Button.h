#pragma once
#include <memory>
#include <string>

#include "platform/Label.h"
#include "platform/ui/Widget.h"

namespace gh::ui {

// A button: the normal, pressed (while held) or disabled picture, stretched to its size (the normal
// picture's size unless a size was set), and an optional title centred on it. Touch is on. A missing
// or broken normal picture is drawn as the MissingPicture placeholder.
class Button : public Widget {
 public:
  static Ptr<Button> create();
  static Ptr<Button> create(const std::string& normal, const std::string& pressed = {},
                            const std::string& disabled = {});
  Button();

  void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled = {});
  void loadTextureNormal(const std::string& assetPath);
  void loadTexturePressed(const std::string& assetPath);
  void loadTextureDisabled(const std::string& assetPath);
  void setEnabled(bool enabled) override;

  void setTitleText(const std::string& text);
  const std::string& getTitleText() const;
  void setTitleFontSize(float size);
  float getTitleFontSize() const;
  void setTitleFontName(const std::string& font);
  void setTitleColor(const Color3B& color);
  Color3B getTitleColor() const;
  Label* getTitleLabel() const { return title_.get(); }

  void setContentSize(const Size& size) override;
  void draw(Renderer& renderer, const Affine& transform) override;

 private:
  void layoutTitle();
  const Texture* currentTexture() const;

  std::shared_ptr<Texture> normal_, pressed_, disabled_;
  bool sizeSet_ = false;
  bool normalMissing_ = false;
  Ptr<Label> title_;
};

}  // namespace gh::ui

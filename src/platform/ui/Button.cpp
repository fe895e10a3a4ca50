/*
 * Draws a picture for the button's state and a title over it. Pictures come from the Director's
 * texture cache; the title is a Label made by the first setter that needs it. As the title is kept
 * outside the child list, the button itself must centre it after a size change and visit it in
 * draw. sizeSet_ records an explicit size, after which a newly loaded normal picture no longer
 * resizes the button.
 */
#include "platform/ui/Button.h"

#include "platform/Director.h"
#include "platform/MissingPicture.h"

namespace gh::ui {

namespace {
// An empty path means no picture and skips the cache, so it is not mistaken for a failed load.
std::shared_ptr<Texture> picture(const std::string& assetPath) {
  return assetPath.empty() ? nullptr : Director::getInstance().getTextureCache().addImage(assetPath);
}
// getTitleText returns a reference, so it needs a string that outlives the call.
const std::string kNoTitle;
}  // namespace

Ptr<Button> Button::create() { return make<Button>(); }

Ptr<Button> Button::create(const std::string& normal, const std::string& pressed,
                           const std::string& disabled) {
  Ptr<Button> button = make<Button>();
  button->loadTextures(normal, pressed, disabled);
  return button;
}

Button::Button() { setTouchEnabled(true); }

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled) {
  loadTextureNormal(normal);
  loadTexturePressed(pressed);
  loadTextureDisabled(disabled);
}

void Button::loadTextureNormal(const std::string& assetPath) {
  normal_ = picture(assetPath);
  normalMissing_ = !normal_ && !assetPath.empty();
  // Calls the base class directly: the override would set sizeSet_, and later pictures could not
  // change the size.
  if (normal_ && !sizeSet_)
    Widget::setContentSize({static_cast<float>(normal_->width()), static_cast<float>(normal_->height())});
  layoutTitle();
}

void Button::loadTexturePressed(const std::string& assetPath) { pressed_ = picture(assetPath); }

void Button::loadTextureDisabled(const std::string& assetPath) { disabled_ = picture(assetPath); }

void Button::setContentSize(const Size& size) {
  sizeSet_ = true;
  Widget::setContentSize(size);
  layoutTitle();
}

void Button::setEnabled(bool enabled) {
  Widget::setEnabled(enabled);
  if (!enabled) cancelTouch();
}

void Button::setTitleText(const std::string& text) {
  if (!title_) title_ = Label::createWithSystemFont(text, "Helvetica", 20);
  title_->setString(text);
  layoutTitle();
}

const std::string& Button::getTitleText() const { return title_ ? title_->getString() : kNoTitle; }

void Button::setTitleFontSize(float size) {
  // An empty title creates the label, so styling may come before the text.
  if (!title_) setTitleText({});
  title_->setSystemFontSize(size);
}

float Button::getTitleFontSize() const { return title_ ? title_->getSystemFontSize() : 20; }

void Button::setTitleFontName(const std::string& font) {
  if (!title_) setTitleText({});
  title_->setSystemFontName(font);
}

void Button::setTitleColor(const Color3B& color) {
  if (!title_) setTitleText({});
  title_->setTextColor({color.r, color.g, color.b, 255});
}

Color3B Button::getTitleColor() const {
  if (!title_) return {};
  const Color4B& c = title_->getTextColor();
  return {c.r, c.g, c.b};
}

void Button::layoutTitle() {
  if (!title_) return;
  const Size& size = getContentSize();
  title_->setPosition(size.width / 2, size.height / 2);
}

// Disabled wins over pressed. A state without its own picture falls back, so a disabled button
// with no disabled picture shows the pressed one while highlighted, if there is one, and otherwise
// the normal one.
const Texture* Button::currentTexture() const {
  if (!isEnabled() && disabled_) return disabled_.get();
  if (isHighlighted() && pressed_) return pressed_.get();
  return normal_.get();
}

void Button::draw(Renderer& renderer, const Affine& transform) {
  if (getDisplayedOpacity() == 0) return;
  if (const Texture* texture = currentTexture()) {
    const Rect source{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    renderer.drawTexture(*texture, source, getContentSize(), transform, displayedTint());
  } else if (normalMissing_) {
    MissingPicture::draw(renderer, getContentSize(), transform, getDisplayedOpacity());
  }
  // The title is not a child, so that layouts and searches see only what the layout holds.
  if (title_ && !title_->getString().empty()) title_->visit(renderer, transform, getDisplayedOpacity());
}

}  // namespace gh::ui

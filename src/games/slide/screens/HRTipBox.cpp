/*
 * Assembles a notice out of sprites hung on a dialog the caller passes in, then adds buttons to
 * the box on request.
 */
#include "games/slide/screens/HRTipBox.h"

#include "games/slide/screens/HRVisibleRect.h"
#include "platform/Label.h"
#include "platform/ui/Button.h"

namespace {
constexpr float kScale = 0.75f;
constexpr float kFontSize = 30;
constexpr gh::Color4B kTextColor{42, 123, 186, 255};
}  // namespace

HRTipBox::HRTipBox(gh::Node* dialog, const std::string& logo, const std::string& text, float textLift) {
  gh::Ptr<gh::Sprite> veil = gh::Sprite::create("tips/black_bg.png");
  veil->setPosition(HRVisibleRect::center());
  veil->setScale(kScale);
  dialog->addChild(veil);
  gh::Ptr<gh::Sprite> box = gh::Sprite::create("tips/tk_bg.png");
  box->setPosition(HRVisibleRect::center());
  box->setScale(kScale);
  // box_ owns nothing: once the constructor ends, the sprite lives on as a child of the dialog. It
  // must be set before width() and height() are called below.
  box_ = box.get();
  dialog->addChild(box);

  gh::Ptr<gh::Sprite> logoSprite = gh::Sprite::create(logo);
  // Offsets are in the box's own units, so these 50 show as 37.5 in the dialog under the 0.75
  // scale.
  logoSprite->setPosition(width() / 2, height() - 50);
  box_->addChild(logoSprite);
  gh::Ptr<gh::Label> label = gh::Label::createWithSystemFont(text, "", kFontSize, {}, gh::TextAlign::Center);
  label->setTextColor(kTextColor);
  label->setPosition(width() / 2, height() / 2 + textLift);
  box_->addChild(label);
}

void HRTipBox::addButton(const std::string& name, const std::string& normal, const std::string& pressed,
                         gh::Vec2 at, std::function<void()> action) {
  gh::Ptr<gh::ui::Button> button = gh::ui::Button::create(normal, pressed);
  button->setName(name);
  button->setPosition(at);
  button->addClickEventListener([action = std::move(action)](gh::ui::Widget*) { action(); });
  box_->addChild(button);
}

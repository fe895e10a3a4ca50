/*
 * Builds a modal notice with a full-screen dimming picture, a scaled panel with logo and text, and
 * one button that closes it. The logo, text and button are children of the panel, so they move and
 * scale with it as one piece.
 */
#include "games/blocks/screens/ElsfkFinishTipsLayer.h"

#include "platform/Label.h"
#include "platform/Sprite.h"
#include "platform/ui/Button.h"

namespace {
constexpr float kPanelScale = 0.75f;
}

gh::Ptr<ElsfkFinishTipsLayer> ElsfkFinishTipsLayer::create() {
  gh::Ptr<ElsfkFinishTipsLayer> layer = gh::make<ElsfkFinishTipsLayer>();
  return layer->init() ? layer : nullptr;
}

bool ElsfkFinishTipsLayer::init() {
  initModal({0, 0, 0, 0});  // the black picture is the dim
  setName(kName);
  const gh::Vec2 centre{gh::kDesignWidth / 2.0f, gh::kDesignHeight / 2.0f};
  gh::Ptr<gh::Sprite> black = gh::Sprite::create("PersonalInformation/black.png");
  black->setPosition(centre);
  addChild(black);

  gh::Ptr<gh::Sprite> panel = gh::Sprite::create("PersonalInformation/tk_bg.png");
  panel->setPosition(centre);
  panel->setScale(kPanelScale);
  // This is the size before scaling, which is what the children's positions need. The text 80
  // above the centre therefore appears 60 above it on screen, at scale 0.75.
  const gh::Size size = panel->getContentSize();
  gh::Ptr<gh::Sprite> logo = gh::Sprite::create("PersonalInformation/qd_logo.png");
  logo->setPosition(size.width / 2, size.height - 40);
  panel->addChild(logo);
  gh::Ptr<gh::Label> text = gh::Label::createWithSystemFont(kText, "Helvetica", 30);
  text->setTextColor({0, 0, 0, 255});
  text->setAlignment(gh::TextAlign::Center, gh::TextVAlign::Center);
  text->setPosition(size.width / 2, size.height / 2 + 80);
  panel->addChild(text);
  gh::Ptr<gh::ui::Button> yes =
      gh::ui::Button::create("PersonalInformation/yes.png", "PersonalInformation/yes1.png");
  yes->setName("finishYes");
  yes->setPosition({size.width / 2, size.height / 2 - 50});
  // The button sits inside this layer, so the plain this pointer is used only by a descendant of
  // the layer.
  yes->addClickEventListener([this](gh::ui::Widget*) { close(); });
  panel->addChild(yes);
  setPanel(panel.get());
  addChild(panel);
  return true;
}

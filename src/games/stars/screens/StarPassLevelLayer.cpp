/*
 * Builds a small modal box with one of two messages and a button that closes it. The choice rests
 * on a flag in StarSave that is read once in init, so callers set it before create().
 */
#include "games/stars/screens/StarPassLevelLayer.h"

#include "games/stars/StarSave.h"
#include "platform/Label.h"
#include "platform/Sprite.h"
#include "platform/ui/Button.h"

gh::Ptr<StarPassLevelLayer> StarPassLevelLayer::create() {
  gh::Ptr<StarPassLevelLayer> layer = gh::make<StarPassLevelLayer>();
  return layer->init() ? layer : nullptr;
}

bool StarPassLevelLayer::init() {
  setName(kName);
  initModal({0, 0, 0, 0});
  const gh::Vec2 centre{gh::kDesignWidth / 2.0f, gh::kDesignHeight / 2.0f};
  gh::Ptr<gh::Sprite> shade = gh::Sprite::create("star/game/black_bg.png");
  shade->setPosition(centre);
  shade->setScale(0.75f);
  addChild(shade);

  gh::Ptr<gh::Sprite> box = gh::Sprite::create("star/preson/tk_bg.png");
  box->setPosition(centre);
  box->setScale(0.75f);
  addChild(box);
  // Tells the modal base which node is the box; the shade stays a separate child behind it.
  setPanel(box.get());
  // The box's children are placed in its own unscaled size and shrink with its 0.75 scale.
  const gh::Size size = box->getContentSize();

  gh::Ptr<gh::Sprite> logo = gh::Sprite::create("star/game/tips_logo.png");
  logo->setPosition({size.width / 2, size.height - 50});
  box->addChild(logo);

  const bool locked = gh::StarSave::shared().lockedLevelTapped();
  gh::Ptr<gh::Label> text =
      gh::Label::createWithSystemFont(locked ? kLockedText : kNoSaveText, "", 30, {}, gh::TextAlign::Center);
  text->setName("StarNoticeText");
  text->setTextColor({42, 123, 186, 255});
  text->setPosition({size.width / 2, size.height / 2 + 80});
  box->addChild(text);

  gh::Ptr<gh::ui::Button> yes = gh::ui::Button::create("star/game/yes.png", "star/game/yes1.png");
  yes->setName("StarNoticeYes");
  yes->setPosition({size.width / 2, size.height / 2 - 50});
  yes->addClickEventListener([this](gh::ui::Widget*) { close(); });
  box->addChild(yes);
  return true;
}

/*
 * Builds a prize popup from a Look, which supplies the pictures, node names and heights, so one
 * class serves differently styled rewards. The panel hangs on the modal layer, and the button,
 * prize picture and count hang on the panel. They therefore share its 3/4 scale: x = 280 on the
 * panel is 210 screen units from its left edge.
 */
#include "rewards/RewardPopup.h"

#include "platform/LabelAtlas.h"
#include "platform/Sprite.h"
#include "platform/ui/Button.h"

namespace {
constexpr float kPanelMiddle = 280.0f;  // the panels are 560 units wide
constexpr int kDigitWidth = 18, kDigitHeight = 40;
// The count reads at a glance: larger than its digit cells.
constexpr float kCountScale = 1.3f;
}  // namespace

gh::Ptr<RewardPopup> RewardPopup::create(const Look& look, const std::string& propPicture, int count,
                                         gh::Vec2 at) {
  gh::Ptr<RewardPopup> popup = gh::make<RewardPopup>();
  return popup->init(look, propPicture, count, at) ? popup : nullptr;
}

bool RewardPopup::init(const Look& look, const std::string& propPicture, int count, gh::Vec2 at) {
  initModal(kDim);
  setName(look.nodeName);
  gh::Ptr<gh::Sprite> panel = gh::Sprite::create(look.panel);
  panel->setPosition(at);
  panel->setScale(kPanelScale);
  addChild(panel);
  setPanel(panel.get());

  gh::Ptr<gh::ui::Button> ok = gh::ui::Button::create(look.okPicture);
  ok->setName(look.okName);
  ok->setPosition(kPanelMiddle, look.okY);
  ok->addClickEventListener([this](gh::ui::Widget*) { close(); });
  panel->addChild(ok);

  gh::Ptr<gh::Sprite> prop = gh::Sprite::create(propPicture);
  prop->setPosition(kPanelMiddle, look.propY);
  panel->addChild(prop);

  // The strip's cells follow character order from '+', which puts '0' in the sixth cell.
  gh::Ptr<gh::LabelAtlas> digits =
      gh::LabelAtlas::create(std::to_string(count), look.digits, kDigitWidth, kDigitHeight, '+');
  digits->setName("AwardCount");
  // Centring the anchor keeps a count of any length in the panel's middle.
  digits->setAnchorPoint({0.5f, 0.5f});
  digits->setPosition(kPanelMiddle, look.countY);
  digits->setColor(kCountColour);
  digits->setScale(kCountScale);
  panel->addChild(digits);
  return true;
}

/*
 * Puts a plate with the game's keys on the screen and lets it remove itself. The plate and its
 * label each run their own copy of one sequence, 4 s standing and 0.5 s fading.
 */
#include "kit/KeyLegend.h"

#include "platform/CompositeActions.h"
#include "platform/Device.h"
#include "platform/InstantActions.h"
#include "platform/IntervalActions.h"
#include "platform/Label.h"
#include "platform/LayerColor.h"

namespace {
constexpr gh::Color4B kPlate{27, 36, 56, 190};
constexpr float kPadding = 16;

gh::Ptr<gh::Action> shownThenGone() {
  return gh::Sequence::create(gh::DelayTime::create(KeyLegend::kShownSeconds),
                              gh::FadeOut::create(KeyLegend::kFadeSeconds), gh::RemoveSelf::create());
}
}  // namespace

void KeyLegend::show(gh::Node* screen, const std::string& keys, gh::Vec2 at, gh::Size size, int z) {
  if (!gh::Device::hasKeys() || !screen) return;
  gh::Ptr<gh::LayerColor> plate = gh::LayerColor::create(kPlate, size.width, size.height);
  plate->setName(kName);
  // The plate is placed by its lower left corner: 200 x 60 centred at (400, 300) goes to (300,
  // 270).
  plate->setPosition(at.x - size.width / 2, at.y - size.height / 2);
  // The wrap width leaves 8 units free on either side.
  gh::Ptr<gh::Label> text = gh::Label::createWithSystemFont(
      keys, "Helvetica", 20, gh::Size{size.width - kPadding, 0}, gh::TextAlign::Center, gh::TextVAlign::Top);
  text->setTextColor({255, 255, 255, 255});
  text->setPosition(size.width / 2, size.height / 2);
  plate->addChild(text);
  screen->addChild(plate, z);
  plate->runAction(shownThenGone());
  text->runAction(shownThenGone());
}

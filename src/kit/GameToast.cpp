/*
 * Builds a short-lived message: a label sits on a stretchable panel sized to fit it, and both run
 * a timed sequence that ends in removal. show() is a shortcut that hands toast() the running
 * scene, the design centre and the usual time. No toast is remembered between calls, so two shown
 * close together overlap, and a null parent shows nothing.
 */
#include "kit/GameToast.h"

#include "platform/CompositeActions.h"
#include "platform/Director.h"
#include "platform/InstantActions.h"
#include "platform/IntervalActions.h"
#include "platform/Label.h"
#include "platform/Scale9Sprite.h"

namespace {
constexpr float kFadeSeconds = 0.5f;
constexpr float kPanelPadding = 32;
constexpr int kToastZOrder = 9999;
constexpr float kUsualSeconds = 1.25f;

// Makes a new action on each call, as the panel and the label each run their own. With a duration
// of 1.25 the parts add up to 0.5 + 1.25 + 0.5 = 2.25 s.
gh::Ptr<gh::Action> toastSequence(float duration) {
  return gh::Sequence::create(gh::FadeIn::create(kFadeSeconds), gh::DelayTime::create(duration),
                              gh::FadeOut::create(kFadeSeconds), gh::RemoveSelf::create(),
                              gh::RemoveSelf::create());
}
}  // namespace

GameToast* GameToast::getInstance() {
  static GameToast* instance = new GameToast();
  return instance;
}

void GameToast::toast(gh::Node* parent, const std::string& text, float duration, float x, float y) {
  if (!parent) return;
  gh::Ptr<gh::Label> label = gh::Label::createWithSystemFont(text, "Helvetica", 20, gh::Size{},
                                                             gh::TextAlign::Center, gh::TextVAlign::Top);
  label->setTextColor(gh::Color4B{50, 38, 38, 255});
  label->setName(kTextName);

  gh::Ptr<gh::Scale9Sprite> panel =
      gh::Scale9Sprite::create("public/GameTipsBg.png", gh::Rect{0, 0, 68, 68}, gh::Rect{16, 16, 36, 36});
  const gh::Size textSize = label->getContentSize();
  panel->setName(kPanelName);
  // The measured text drives the panel: a label of 200 x 24 gives 232 x 56, a margin of 16 on each
  // side.
  panel->setPreferredSize(gh::Size{textSize.width + kPanelPadding, textSize.height + kPanelPadding});
  panel->setAnchorPoint(gh::Vec2{0.5f, 0.5f});
  panel->setPosition(x, y);
  label->setAnchorPoint(gh::Vec2{0.5f, 0.5f});
  // Read after setPreferredSize(), so the label is centred in the final panel.
  label->setPosition(panel->getContentSize().width / 2, panel->getContentSize().height / 2);
  panel->addChild(label);
  panel->setOpacity(0);
  parent->addChild(panel, kToastZOrder);

  panel->runAction(toastSequence(duration));
  label->runAction(toastSequence(duration));
}

void GameToast::show(const std::string& text) {
  getInstance()->toast(gh::Director::getInstance().getRunningScene(), text, kUsualSeconds,
                       gh::kDesignWidth / 2.0f, gh::kDesignHeight / 2.0f);
}

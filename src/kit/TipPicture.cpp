/*
 * Puts a picture on a parent for 1.5 s in all: 0.25 s fading in, 1 s still, 0.25 s fading out.
 */
#include "kit/TipPicture.h"

#include "platform/CompositeActions.h"
#include "platform/InstantActions.h"
#include "platform/IntervalActions.h"
#include "platform/Sprite.h"

gh::Node* TipPicture::show(gh::Node* parent, const std::string& picture, gh::Vec2 at) {
  if (!parent) return nullptr;
  // The old tip is found by name and goes first, so quick calls do not stack up.
  parent->removeChildByName(kNodeName);
  gh::Ptr<gh::Sprite> tip = gh::Sprite::create(picture);
  tip->setName(kNodeName);
  tip->setAnchorPoint({0.5f, 0.5f});
  tip->setPosition(at);
  tip->setOpacity(0);
  parent->addChild(tip, kZOrder);
  tip->runAction(gh::Sequence::create(gh::FadeIn::create(kFadeSeconds), gh::DelayTime::create(kStaySeconds),
                                      gh::FadeOut::create(kFadeSeconds), gh::RemoveSelf::create()));
  return tip.get();
}

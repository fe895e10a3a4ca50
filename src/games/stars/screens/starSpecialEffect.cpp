/*
 * Adds short-lived effects to a node the caller supplies: a tinted particle burst for a star and a
 * pair of falling tears. Both entry points do nothing without a parent.
 */
#include "games/stars/screens/starSpecialEffect.h"

#include "games/stars/StarColor.h"
#include "platform/CompositeActions.h"
#include "platform/InstantActions.h"
#include "platform/IntervalActions.h"
#include "platform/ParticleSystem.h"
#include "platform/Sprite.h"

namespace {
constexpr int kBurstZ = 2;
constexpr int kTearZ = 5;

void addTear(gh::Node* parent, const char* picture, gh::Vec2 at, float driftX, float turn) {
  gh::Ptr<gh::Sprite> tear = gh::Sprite::create(picture);
  tear->setPosition(at);
  tear->setScale(0.75f);
  // The parts run together and the longest sets the end: growth stops at 1.5 s, the turn at 2 s
  // and the fall at 2.5 s, and only then is the tear removed.
  tear->runAction(gh::Sequence::create(
      gh::Spawn::create(gh::ScaleTo::create(1.5f, 1.2f), gh::MoveBy::create(2.5f, {driftX, -100}),
                        gh::RotateBy::create(2.0f, turn)),
      gh::RemoveSelf::create()));
  parent->addChild(tear, kTearZ);
}
}  // namespace

gh::Color4F getColor4F(int color) {
  // Scales each channel from 0-255 to 0-1, so 51 becomes 0.2.
  const gh::Color3B tint = gh::StarColor::burstTint(color);
  return {tint.r / 255.0f, tint.g / 255.0f, tint.b / 255.0f, 1.0f};
}

void starSpecialEffect(const gh::Star& star, gh::Vec2 position, gh::Node* parent, int count) {
  if (!parent || count <= 0) return;
  gh::Ptr<gh::ParticleSystem> burst = gh::ParticleSystem::createExplosion(count);
  burst->setTexture("star/game/star.png");
  const gh::Color4F tint = getColor4F(star.color);
  burst->setStartColor(tint);
  burst->setEndColor(tint);
  // Red, green and blue have no variance, so the sparks keep the star's tint and differ only in
  // alpha.
  burst->setStartColorVar({0, 0, 0, 1});
  burst->setEndColorVar({0, 0, 0, 1});
  burst->setStartSize(20);
  burst->setLife(1.5f);
  burst->setGravity({0, -300});
  burst->setSpeed(200);
  burst->setSpeedVar(10);
  // Sparks of mixed size, set off a little apart, that shrink away as they fall.
  burst->setStartSizeVar(8);
  burst->setEndSize(0);
  burst->setPosVar({14, 14});
  burst->setPosition(position);
  parent->addChild(burst, kBurstZ);
}

void createTear(gh::Node* parent) {
  if (!parent) return;
  const float w = gh::kDesignWidth;
  const float h = gh::kDesignHeight;
  // The two tears mirror each other about the middle, drifting and turning in opposite directions.
  addTear(parent, "star/game/tear.png", {w / 2 - 60, h / 2 + 230}, -20, -15);
  addTear(parent, "star/game/tear1.png", {w / 2 + 60, h / 2 + 230}, 20, 15);
}

/*
 * Hangs a padlock sprite on a button at 80 % of its width and 20 % of its height.
 */
#include "kit/LevelLock.h"

#include "platform/Sprite.h"

void LevelLock::mark(gh::Node* button) {
  gh::Ptr<gh::Sprite> lock = gh::Sprite::create(kPicture);
  lock->setName(button->getName() + "_lock");
  const gh::Size size = button->getContentSize();
  lock->setPosition(size.width * 0.8f, size.height * 0.2f);
  button->addChild(lock, 2);
}

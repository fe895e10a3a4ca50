/*
 * Puts a named button on the running scene for the reward managers; removing one of the same name
 * first keeps repeated calls from stacking buttons.
 */
#include "rewards/RewardButton.h"

#include "platform/Director.h"

gh::Node* RewardButton::currentScreen() { return gh::Director::getInstance().getRunningScene(); }

gh::ui::Button* RewardButton::place(const std::string& name, const gh::Vec2& position,
                                    const std::string& picture, std::function<void()> open) {
  gh::Node* screen = currentScreen();
  if (!screen) return nullptr;
  screen->removeChildByName(name);
  gh::Ptr<gh::ui::Button> button = gh::ui::Button::create(picture);
  button->setName(name);
  button->setPosition(position);
  button->setScale(kScale);
  // The listener lives as long as the button, so whatever OPEN captures has to last that long.
  button->addClickEventListener([open = std::move(open)](gh::ui::Widget*) { open(); });
  screen->addChild(button);
  // The screen holds the button through addChild, so the pointer is good only while the button
  // stays there.
  return button.get();
}

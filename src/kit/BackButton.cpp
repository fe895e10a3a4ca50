/*
 * Puts a back button on a screen and runs the same action from it and from the back key.
 */
#include "kit/BackButton.h"

#include "platform/Director.h"
#include "platform/EventDispatcher.h"
#include "platform/EventListenerKeyboard.h"

namespace {
// The centre of the 64-unit circle, 12 units in from the corner's edges.
constexpr gh::Vec2 kAt{44, gh::kDesignHeight - 44};
}  // namespace

gh::ui::Button* BackButton::attach(gh::Node* screen, std::function<void()> goBack) {
  gh::Ptr<gh::ui::Button> button = gh::ui::Button::create(kPicture, kPressedPicture);
  button->setName(kName);
  button->setPosition(kAt);
  // Both callbacks keep their own copy of goBack, which must not be empty: calling an empty
  // std::function throws.
  button->addClickEventListener([goBack](gh::ui::Widget*) { goBack(); });
  screen->addChild(button, kZOrder);

  gh::Ptr<gh::EventListenerKeyboard> keys = gh::EventListenerKeyboard::create();
  keys->onKeyReleased = [goBack](gh::KeyCode key, gh::Event*) {
    // Acts on release, so holding the key down does not repeat it.
    if (key == gh::KeyCode::Back) goBack();
  };
  gh::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, screen);
  return button.get();
}

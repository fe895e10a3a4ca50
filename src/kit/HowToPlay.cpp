/*
 * Builds a modal help page and opens it the first time a game asks. showFirstTime() creates the
 * page through init(), stores the callback and hands over to showOn(). init() stacks the texts by
 * passing the bottom of one on as the start of the next, then covers them with a click target and
 * a key listener. Both lead to close(), whose exit ends in onClosed() and so in the caller's
 * callback.
 */
#include "kit/HowToPlay.h"

#include "platform/Device.h"
#include "platform/Director.h"
#include "platform/EventDispatcher.h"
#include "platform/EventListenerKeyboard.h"
#include "platform/Label.h"
#include "platform/Sprite.h"
#include "platform/ui/Widget.h"
#include "services/FirstPlay.h"

namespace {
constexpr float kMidX = gh::kDesignWidth / 2.0f;
constexpr float kPanelY = gh::kDesignHeight / 2.0f;
constexpr float kTextWidth = 410;
constexpr gh::Color4B kTitleColor{46, 58, 89, 255};
constexpr gh::Color4B kLineColor{60, 50, 40, 255};
constexpr gh::Color4B kKeysColor{37, 86, 156, 255};
constexpr gh::Color4B kHintColor{130, 120, 105, 255};
constexpr const char* kCloseHint = "点击任意处开始";
}  // namespace

HowToPlay* HowToPlay::showFirstTime(gh::Node* screen, const std::string& game, const Page& page,
                                    std::function<void()> onClosed) {
  // On this null return onClosed is not called, so a caller that waits for the page must carry on
  // by itself.
  if (!FirstPlay::takeFirst(gh::SettingsStore::instance(), game)) return nullptr;
  gh::Ptr<HowToPlay> howTo = gh::make<HowToPlay>();
  if (!howTo->init(page)) return nullptr;
  howTo->onClosed_ = std::move(onClosed);
  howTo->showOn(screen, kZOrder);
  // SCREEN must be a real node: its child list keeps the page alive once howTo goes out of scope.
  // The pointer holds until the page removes itself.
  return howTo.get();
}

bool HowToPlay::init(const Page& page) {
  if (!initModal()) return false;
  setName(kName);
  gh::Ptr<gh::Sprite> panel = gh::Sprite::create("public/howto_bg.png");
  panel->setPosition(kMidX, kPanelY);
  addChild(panel);
  setPanel(panel.get());

  // Top down: each text starts below the one before, however many lines it wraps to.
  float top = kPanelY + 225;
  // A title 40 high ends at kPanelY + 185, so the first line starts at kPanelY + 161.
  top = addText(page.title, top, 34, kTitleColor) - 24;
  for (const std::string& line : page.lines) top = addText(line, top, 24, kLineColor) - 14;
  if (gh::Device::hasKeys() && !page.keys.empty()) addText(page.keys, top - 16, 22, kKeysColor);
  // Pinned to the panel instead of following the texts, so long rules must end above this height.
  addText(kCloseHint, kPanelY - 200, 22, kHintColor);

  // The whole screen is the close button.
  gh::Ptr<gh::ui::Widget> anywhere = gh::ui::Widget::create();
  anywhere->setName("HowToPlayClose");
  anywhere->setContentSize(gh::kDesignSize);
  anywhere->setPosition(kMidX, kPanelY);
  anywhere->setTouchEnabled(true);
  anywhere->addClickEventListener([this](gh::ui::Widget*) { close(); });
  // Above the texts, which addText() puts at z 1.
  addChild(anywhere, 10);
  listenForKeys();
  return true;
}

// The anchor is the top centre, so TOP is the label's upper edge, and the height of 0 lets it grow
// with each wrapped line.
float HowToPlay::addText(const std::string& text, float top, float size, gh::Color4B color) {
  gh::Ptr<gh::Label> label = gh::Label::createWithSystemFont(text, "Helvetica", size, gh::Size{kTextWidth, 0},
                                                             gh::TextAlign::Center, gh::TextVAlign::Top);
  label->setTextColor(color);
  label->setAnchorPoint({0.5f, 1.0f});
  label->setPosition(kMidX, top);
  addChild(label, 1);
  return top - label->getContentSize().height;
}

// A key closes the page and goes no further: the game under it starts on a key of its own.
void HowToPlay::listenForKeys() {
  gh::Ptr<gh::EventListenerKeyboard> keys = gh::EventListenerKeyboard::create();
  keys->onKeyPressed = [](gh::KeyCode, gh::Event* event) { event->stopPropagation(); };
  // The page closes on the release, so both halves of the key stroke are taken here. The back key
  // also has the listener from initModal(); a second close() does nothing.
  keys->onKeyReleased = [this](gh::KeyCode, gh::Event* event) {
    event->stopPropagation();
    close();
  };
  gh::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);
}

void HowToPlay::onClosed() {
  // The callback is optional, and calling an empty std::function would throw.
  if (onClosed_) onClosed_();
}

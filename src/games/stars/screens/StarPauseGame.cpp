/*
 * Covers the game with a full-screen pause picture offering continue, exit and a music switch.
 * Continuing closes the layer, and the callback given to create() runs from onClosed; exiting
 * leaves the run and then the screens through StarFlow.
 */
#include "games/stars/screens/StarPauseGame.h"

#include "games/stars/StarRun.h"
#include "games/stars/StarSave.h"
#include "games/stars/screens/StarFlow.h"
#include "platform/Sprite.h"

namespace {
constexpr float kButtonsY = 150;

gh::Ptr<gh::ui::Button> addButton(gh::Node* parent, const char* name, const char* normal, const char* pressed,
                                  gh::Vec2 at) {
  gh::Ptr<gh::ui::Button> button = gh::ui::Button::create(normal, pressed);
  button->setName(name);
  button->setPosition(at);
  parent->addChild(button);
  return button;
}
}  // namespace

gh::Ptr<StarPauseGame> StarPauseGame::create(std::function<void()> onClosed) {
  gh::Ptr<StarPauseGame> layer = gh::make<StarPauseGame>();
  // Stored before init, so the layer is complete before anyone can close it.
  layer->onClosed_ = std::move(onClosed);
  return layer->init() ? layer : nullptr;
}

bool StarPauseGame::init() {
  setName(kName);
  initModal({0, 0, 0, 0});
  const gh::StarSave save = gh::StarSave::shared();
  // The ground picture depends on the saved value: 1 gives the first picture, anything else the
  // second.
  const bool fromEndless = save.whichPicture() == 1;
  gh::Ptr<gh::Sprite> bg =
      gh::Sprite::create(fromEndless ? "star/pausegame/p_bg1.jpg" : "star/pausegame/p_bg2.jpg");
  bg->setPosition({gh::kDesignWidth / 2.0f, gh::kDesignHeight / 2.0f});
  bg->setScale(0.75f);
  // The ground covers the screen from the first frame: it does not pop in like a dialog box.
  addChild(bg);
  const float w = bg->getContentSize().width;
  addButton(bg, "StarPauseContinue", "star/pausegame/continue.png", "star/pausegame/continue1.png",
            {w / 2, kButtonsY})
      ->addClickEventListener([this](gh::ui::Widget*) { continuGame(); });
  addButton(bg, "StarPauseExit", "star/pausegame/exit.png", "star/pausegame/exit1.png",
            {w / 2 - 250, kButtonsY})
      ->addClickEventListener([this](gh::ui::Widget*) { backMenu(); });
  musicOff_ = save.musicOff();
  // Created without pictures; showMusicSwitch supplies them below and again after each change.
  musicButton_ = addButton(bg, "StarPauseMusic", "", "", {w / 2 + 250, kButtonsY}).get();
  musicButton_->addClickEventListener([this](gh::ui::Widget*) { music(); });
  showMusicSwitch();
  return true;
}

void StarPauseGame::showMusicSwitch() {
  if (musicOff_)
    musicButton_->loadTextures("star/pausegame/musicoff.png", "star/pausegame/musicoff1.png");
  else
    musicButton_->loadTextures("star/pausegame/musicon.png", "star/pausegame/musicon1.png");
}

void StarPauseGame::continuGame() {
  // A second press while the layer is closing must not drop the saved game or close again.
  if (isClosing()) return;
  gh::StarSave::shared().forgetSavedGame();
  close();
}

void StarPauseGame::backMenu() {
  if (isClosing()) return;
  // The run is left before the screen changes, while this layer still exists.
  gh::StarRun::current().leave();
  StarFlow::leavePause();
}

void StarPauseGame::music() {
  // The field, the saved setting and the button pictures change together, so the switch shows what
  // was stored.
  musicOff_ = !musicOff_;
  gh::StarSave::shared().setMusicOff(musicOff_);
  showMusicSwitch();
}

void StarPauseGame::onClosed() {
  // The callback may be empty, and calling an empty std::function throws.
  if (onClosed_) onClosed_();
}

/*
 * Builds a two-button dialog over the running tile game and ends it in one of two ways. Confirming
 * clears the game's tile list and opens the song list; cancelling or the back key removes the
 * dialog and starts the game's countdown. The question and the buttons are children of the panel
 * picture, so their positions are relative to its size.
 */
#include "games/tiles/screens/ExitgameLayer.h"

#include "bridge/JavaBridge.h"
#include "games/tiles/screens/TileFlow.h"
#include "games/tiles/screens/TileGameLayer.h"
#include "platform/Sprite.h"
#include "platform/ui/Button.h"

namespace {
constexpr gh::Color4B kClear{0, 0, 0, 0};
constexpr float kButtonScale = 0.75f;
// The question stands midway between the buttons and the top of the panel.
constexpr float kQuestionRise = 30;

gh::Ptr<gh::ui::Button> dialogButton(const char* name, const std::string& normal, const std::string& pressed,
                                     gh::Vec2 at) {
  gh::Ptr<gh::ui::Button> button = gh::ui::Button::create(normal, pressed);
  button->setName(name);
  button->setPosition(at);
  button->setScale(kButtonScale);
  return button;
}
}  // namespace

gh::Ptr<ExitgameLayer> ExitgameLayer::create() {
  gh::Ptr<ExitgameLayer> layer = gh::make<ExitgameLayer>();
  return layer->init() ? layer : nullptr;
}

bool ExitgameLayer::init() {
  xGetInsert(1);
  initModal(kClear);
  gh::Ptr<gh::Sprite> panel = gh::Sprite::create("picture/ExitGame/bg.png");
  panel->setName("ExitPanel");
  panel->setPosition(gh::kDesignWidth / 2.0f, gh::kDesignHeight / 2.0f);
  addChild(panel);
  setPanel(panel.get());
  const gh::Size size = panel->getContentSize();
  gh::Ptr<gh::Sprite> question = gh::Sprite::create("picture/ExitGame/text.png");
  question->setPosition(size.width / 2, size.height / 2 + kQuestionRise);
  panel->addChild(question);
  // The two buttons mirror each other about the panel's middle, 80 units to either side: on a
  // panel 400 wide, OK stands at x 280 and cancel at 120.
  gh::Ptr<gh::ui::Button> ok =
      dialogButton("Button_ok", "picture/ExitGame/ok.png", "picture/ExitGame/ok_1.png",
                   {size.width / 2 + 80, size.height / 2 - 100});
  ok->addClickEventListener([this](gh::ui::Widget*) { confirm(); });
  panel->addChild(ok);
  gh::Ptr<gh::ui::Button> cancelButton =
      dialogButton("Button_cancle", "picture/ExitGame/cancle.png", "picture/ExitGame/cancle_1.png",
                   {size.width / 2 - 80, size.height / 2 - 100});
  cancelButton->addClickEventListener([this](gh::ui::Widget*) { cancel(); });
  panel->addChild(cancelButton);
  return true;
}

void ExitgameLayer::confirm() {
  // The cast gives null when the parent is not a tile game; the song list opens either way.
  if (auto* game = dynamic_cast<TileGameLayer*>(getParent())) game->clearTileList();
  TileFlow::openSongs();
}

void ExitgameLayer::cancel() {
  // Removal can drop the last reference to this layer while its own method is still running, so a
  // local one holds it until the return.
  const gh::Ptr<ExitgameLayer> keep(this);
  TileGameLayer* game = TileGameLayer::runningForSkin();
  removeFromParent();
  if (game) game->startCountdown();
}

// The back key while the dialog is open plays on, as the game screen's own back key would.
void ExitgameLayer::onBackKey() {
  const gh::Ptr<ExitgameLayer> keep(this);
  // The parent has to be read before the removal, which detaches the layer from it.
  auto* game = dynamic_cast<TileGameLayer*>(getParent());
  removeFromParent();
  if (game) game->startCountdown();
}

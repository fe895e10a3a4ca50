/*
 * Offers a way back into a failed game through a layout whose three buttons are wired by name.
 * Paying and the free way both end in revive(), which closes the offer and starts the countdown;
 * declining or the back key goes on to the game's result. The count kept by TileSave decides,
 * while the layer is built, whether the free button shows.
 */
#include "games/tiles/screens/FuHuoLayer.h"

#include "bridge/JavaBridge.h"
#include "games/tiles/TileKeys.h"
#include "games/tiles/TileSave.h"
#include "games/tiles/screens/TileGameLayer.h"
#include "kit/TipPicture.h"
#include "kit/UIUtils.h"
#include "platform/SettingsStore.h"
#include "platform/ui/LayoutLoader.h"
#include "services/CalendarDay.h"
#include "services/SharedKeys.h"
#include "services/Wallet.h"

gh::Ptr<FuHuoLayer> FuHuoLayer::create() {
  gh::Ptr<FuHuoLayer> layer = gh::make<FuHuoLayer>();
  return layer->init() ? layer : nullptr;
}

bool FuHuoLayer::init() {
  gh::Ptr<gh::ui::Widget> layout = gh::ui::LayoutLoader::load(kLayoutFile);
  if (!layout) return false;
  initModal();
  setName("FuHuoLayer");
  root_ = layout.get();
  addChild(layout);
  setPanel(root_);
  UIUtils::initButtonClick(root_, "Button_fuhuobi", [this](gh::Ref*) { payWithNotes(); });
  UIUtils::initButtonClick(root_, "Button_free", [this](gh::Ref*) { takeFree(); });
  UIUtils::initButtonClick(root_, "Button_close", [this](gh::Ref*) { decline(); });
  applyFreeRule();
  return true;
}

// More than the day's free revives: the free button is gone for the rest of the day; on a later
// day the count starts again.
void FuHuoLayer::applyFreeRule() {
  gh::TileSave save = gh::TileSave::shared();
  if (save.freeRevives() > kFreePerDay) {
    if (isSameDay(keys::tiles::kFreeRevivesDay, false)) {
      UIUtils::seekNodeByName(root_, "Button_free")->setVisible(false);
      gh::Node* paid = UIUtils::seekNodeByName(root_, "Button_fuhuobi");
      // The rule runs once per layer, from init(), so the shift does not add up: a paid button at
      // x 200 moves to 310 and stays there.
      paid->setPositionX(paid->getPositionX() + kPaidShift);
    } else {
      save.restartFreeRevives();
    }
  }
  getLocationTime(keys::tiles::kFreeRevivesDay, true);
}

void FuHuoLayer::payWithNotes() {
  // A second tap while the dialog is closing must not charge again.
  if (isClosing()) return;
  // A refused payment leaves the offer open, so the player can still choose another way.
  if (!Wallet::shared().spend(keys::kNotes, kPrice)) {
    TipPicture::show(this, "picture/FuHuo/tip.png", {270, 620});
    return;
  }
  revive();
}

void FuHuoLayer::takeFree() {
  if (isClosing()) return;
  xGetInsert(1);
  gh::TileSave::shared().takeFreeRevive();
  revive();
}

void FuHuoLayer::revive() {
  close();
  if (TileGameLayer* game = TileGameLayer::runningForSkin()) game->startCountdown();
}

void FuHuoLayer::decline() {
  if (isClosing()) return;
  if (TileGameLayer* game = TileGameLayer::runningForSkin()) game->showGameOverOrFuhuoLayer(true);
  close();
}

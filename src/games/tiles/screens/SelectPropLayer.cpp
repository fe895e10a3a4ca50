/*
 * Sells shields in a dialog before a song starts. A tap moves notes at once: chooseOne and
 * chooseThree charge or refund the difference between the old and the new option through Wallet,
 * and choose() then records the option and its tick mark without touching notes. The two flags
 * therefore tell what has been paid and can still be refunded. closeDialog refunds that amount,
 * while start turns it into shields and asks TileFlow for the game screen.
 */
#include "games/tiles/screens/SelectPropLayer.h"

#include "games/tiles/screens/SelectQuScene.h"
#include "games/tiles/screens/TileFlow.h"
#include "kit/TipPicture.h"
#include "kit/UIUtils.h"
#include "platform/Log.h"
#include "platform/ui/LayoutLoader.h"
#include "services/SharedKeys.h"
#include "services/Wallet.h"

gh::Ptr<SelectPropLayer> SelectPropLayer::createLayer(int song, bool fromSongList) {
  gh::Ptr<SelectPropLayer> layer = gh::make<SelectPropLayer>();
  return layer->init(song, fromSongList) ? layer : nullptr;
}

bool SelectPropLayer::init(int song, bool fromSongList) {
  gh::Ptr<gh::ui::Widget> layout = gh::ui::LayoutLoader::load(kLayoutFile);
  if (!layout) return false;
  initModal();
  setName("SelectPropLayer");
  song_ = song;
  fromSongList_ = fromSongList;
  root_ = layout.get();
  addChild(layout);
  setPanel(root_);
  // Needs root_ to be set, since both tick marks are looked up under it.
  choose(0);
  UIUtils::initButtonClick(root_, "Button_1", [this](gh::Ref*) { chooseOne(); });
  UIUtils::initButtonClick(root_, "Button_2", [this](gh::Ref*) { chooseThree(); });
  UIUtils::initButtonClick(root_, "Button_close", [this](gh::Ref*) { closeDialog(); });
  UIUtils::initButtonClick(root_, "Button_start", [this](gh::Ref*) { start(); });
  return true;
}

void SelectPropLayer::choose(int option) {
  // One option number sets both flags, so at most one is true; 0 clears both.
  oneChosen_ = option == 1;
  threeChosen_ = option == 2;
  UIUtils::seekNodeByName(root_, "Image_gou_1")->setVisible(oneChosen_);
  UIUtils::seekNodeByName(root_, "Image_gou_2")->setVisible(threeChosen_);
}

void SelectPropLayer::showTip() { TipPicture::show(this, "picture/FuHuo/tip.png", {270, 480}); }

void SelectPropLayer::giveBack(int notes) { Wallet::shared().add(keys::kNotes, notes); }

bool SelectPropLayer::pay(int notes) { return Wallet::shared().spend(keys::kNotes, notes); }

void SelectPropLayer::refreshSongList() {
  if (!fromSongList_) return;
  if (auto* list = dynamic_cast<SelectQuScene*>(getParent())) list->updateData();
}

// One shield: 30 notes, or 20 more when three were chosen (50 back, 30 paid).
void SelectPropLayer::chooseOne() {
  if (oneChosen_) {
    giveBack(kOnePrice);
    choose(0);
  } else if (threeChosen_) {
    giveBack(kThreePrice - kOnePrice);
    choose(1);
  } else if (pay(kOnePrice)) {
    choose(1);
  } else {
    showTip();
  }
  refreshSongList();
}

// Three shields: 50 notes, or 20 more when one was chosen.
void SelectPropLayer::chooseThree() {
  if (threeChosen_) {
    giveBack(kThreePrice);
    choose(0);
  } else if (pay(oneChosen_ ? kThreePrice - kOnePrice : kThreePrice)) {
    choose(2);
  } else {
    // A refused payment leaves the earlier choice alone, so one shield already paid for stays
    // chosen.
    showTip();
  }
  refreshSongList();
}

void SelectPropLayer::closeDialog() {
  if (isClosing()) return;
  giveBack(oneChosen_ ? kOnePrice : threeChosen_ ? kThreePrice : 0);
  // Cleared after the refund, so the same notes cannot be given back twice.
  choose(0);
  refreshSongList();
  close();
}

void SelectPropLayer::start() {
  if (isClosing()) return;
  // The shields first: the game screen shows their count as it is built.
  Wallet::shared().add(keys::kShields, oneChosen_ ? 1 : threeChosen_ ? 3 : 0);
  // The notes have become shields: clearing without giveBack keeps a later closeDialog from
  // refunding them, and a second press adds 0 shields.
  choose(0);
  if (!TileFlow::openGame(song_)) gh::log("SelectPropLayer: song %d has no game screen", song_);
}

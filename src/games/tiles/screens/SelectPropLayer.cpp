/*
 * Sells shields for notes in two stages: notes move as soon as an option is ticked or unticked,
 * while shields are added only at the start. The two flags record what has been paid and not yet
 * delivered, and at most one of them is set. Closing pays that amount back, whereas starting turns
 * it into shields and then clears the flags. When opened from the song list, the dialog also has
 * the list refresh its data after each change.
 */
#include "games/tiles/screens/SelectPropLayer.h"

#include "app/SharedKeys.h"
#include "app/TipPicture.h"
#include "app/UIUtils.h"
#include "games/tiles/screens/SelectQuScene.h"
#include "games/tiles/screens/TileGameLayer.h"
#include "platform/Director.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/ui/LayoutLoader.h"

namespace {
int notes() { return gh::SettingsStore::instance().getInt(keys::kNotes, 0); }
}  // namespace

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
  // Brings the tick pictures in line with the flags; it needs root_ to be set already.
  choose(0);
  UIUtils::initButtonClick(root_, "Button_1", [this](gh::Ref*) { chooseOne(); });
  UIUtils::initButtonClick(root_, "Button_2", [this](gh::Ref*) { chooseThree(); });
  UIUtils::initButtonClick(root_, "Button_close", [this](gh::Ref*) { closeDialog(); });
  UIUtils::initButtonClick(root_, "Button_start", [this](gh::Ref*) { start(); });
  return true;
}

// Option 0 clears both ticks, 1 and 2 set one and clear the other. No notes are moved here, so
// callers settle the payment first.
void SelectPropLayer::choose(int option) {
  oneChosen_ = option == 1;
  threeChosen_ = option == 2;
  UIUtils::seekNodeByName(root_, "Image_gou_1")->setVisible(oneChosen_);
  UIUtils::seekNodeByName(root_, "Image_gou_2")->setVisible(threeChosen_);
}

void SelectPropLayer::showTip() { TipPicture::show(this, "picture/FuHuo/tip.png", {270, 480}); }

void SelectPropLayer::storeNotes(int value) {
  gh::SettingsStore::instance().setInt(keys::kNotes, value);
  gh::SettingsStore::instance().flush();
}

void SelectPropLayer::refreshSongList() {
  if (!fromSongList_) return;
  if (auto* list = dynamic_cast<SelectQuScene*>(getParent())) list->updateData();
}

// One shield: 30 notes, or 20 more when three were chosen (50 back, 30 paid).
void SelectPropLayer::chooseOne() {
  const int a = notes();
  if (oneChosen_) {
    storeNotes(a + kOnePrice);
    choose(0);
  } else if (threeChosen_) {
    // Going down from three to one gives back 50 - 30 = 20 notes, so no check of the balance is
    // needed.
    storeNotes(a + kThreePrice - kOnePrice);
    choose(1);
  } else if (a < kOnePrice) {
    showTip();
  } else {
    storeNotes(a - kOnePrice);
    choose(1);
  }
  refreshSongList();
}

// Three shields: 50 notes, or 20 more when one was chosen.
void SelectPropLayer::chooseThree() {
  const int a = notes();
  const int more = kThreePrice - kOnePrice;
  if (threeChosen_) {
    storeNotes(a + kThreePrice);
    choose(0);
  } else if (oneChosen_ ? a < more : a < kThreePrice) {
    showTip();
  } else {
    // The amount depends on oneChosen_, so it has to be worked out before choose() changes the
    // flags.
    storeNotes(a - (oneChosen_ ? more : kThreePrice));
    choose(2);
  }
  refreshSongList();
}

void SelectPropLayer::closeDialog() {
  if (isClosing()) return;
  if (oneChosen_) storeNotes(notes() + kOnePrice);
  if (threeChosen_) storeNotes(notes() + kThreePrice);
  // Clearing the flags marks the refund as done, so the same payment can't be returned twice.
  choose(0);
  refreshSongList();
  close();
}

void SelectPropLayer::start() {
  if (isClosing()) return;
  // The shields first: the game screen shows their count as it is built.
  gh::SettingsStore& store = gh::SettingsStore::instance();
  const int shields = store.getInt(keys::kShields, 0);
  if (oneChosen_) store.setInt(keys::kShields, shields + 1);
  if (threeChosen_) store.setInt(keys::kShields, shields + 3);
  store.flush();
  // The payment has now become shields. If no game screen can be made, the dialog stays open, and
  // closing it must not refund the notes as well.
  choose(0);
  if (gh::Ptr<gh::Scene> game = TileGameLayer::createSceneForSkin(song_)) {
    gh::Director::getInstance().replaceScene(game);
  } else {
    gh::log("SelectPropLayer: song %d has no game screen", song_);
  }
}

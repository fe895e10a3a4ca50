/*
 * Builds the song list from a layout and turns taps into navigation, purchases or the prop dialog.
 * The widgets are found by name, and a song's number is part of its button's name, so one callback
 * serves the whole list and reads the number back from the sender. Stars and the last position
 * come from the settings store, purchases from TileSave, and playability from the records of
 * BlockManage. A tapped song passes through chooseSong, which checks that it can be played, then
 * that it is owned, and then shows SelectPropLayer. While the layer is on stage, notifications
 * keep the wallet counters current.
 */
#include "games/tiles/screens/SelectQuScene.h"

#include <array>
#include <cstdlib>
#include <string>

#include "games/tiles/BlockManage.h"
#include "games/tiles/DateBaseLevel.h"
#include "games/tiles/TileKeys.h"
#include "games/tiles/TileSave.h"
#include "games/tiles/screens/SelectPropLayer.h"
#include "games/tiles/screens/TileFlow.h"
#include "kit/DigitCounter.h"
#include "kit/GameToast.h"
#include "kit/SharedDialogs.h"
#include "kit/TipPicture.h"
#include "kit/UIUtils.h"
#include "platform/Director.h"
#include "platform/EventListenerKeyboard.h"
#include "platform/NotificationCenter.h"
#include "platform/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutLoader.h"
#include "platform/ui/ScrollView.h"
#include "services/AppGlobals.h"
#include "services/SharedKeys.h"
#include "services/StoredNumber.h"
#include "services/UserData.h"
#include "services/Wallet.h"

namespace {
struct LockedSong {
  int song;
  int price;
};
// Pairs of song number and price in notes; a song not listed here gets price 0 from priceOf and
// skips the purchase step.
constexpr std::array<LockedSong, 7> kLockedSongs = {
    {{9, 70}, {11, 100}, {13, 150}, {15, 150}, {16, 170}, {18, 160}, {20, 200}}};
constexpr const char* kNotLoggedIn = "温馨提示：当前没有登录哦";
constexpr const char* kSongMissing = "这首歌暂时无法打开";
constexpr const char* kPlayPicture = "picture/SelectQu/play.png";
constexpr gh::Color3B kUnplayable{150, 150, 150};
constexpr int kShopDiamonds = 1;
constexpr int kShopNotes = 2;

using gh::TileSave;

std::string numbered(const char* format, int n) { return TileSave::numbered(format, n); }

bool bought(int song) { return TileSave::shared().bought(song); }

// A song the database gave no rows for cannot be played.
bool playable(int song) {
  // Songs count from 1 and records from 0, so song 9 is read from record 8.
  const gh::BlockManage::Record* record = gh::BlockManage::getInstance().record(song - 1);
  return record && !record->numbers.empty();
}
}  // namespace

std::vector<std::string> SelectQuScene::picturesShown() {
  std::vector<std::string> pictures = gh::ui::LayoutLoader::picturesIn(kLayoutFile);
  // The layout does not name this picture as a given; showBought loads it from code, so it is
  // added by hand.
  pictures.push_back(kPlayPicture);
  return pictures;
}

gh::Ptr<gh::Scene> SelectQuScene::createScene() {
  gh::Ptr<SelectQuScene> layer = create();
  if (!layer) return nullptr;
  gh::Ptr<gh::Scene> scene = gh::Scene::create();
  scene->addChild(layer);
  return scene;
}

gh::Ptr<SelectQuScene> SelectQuScene::create() {
  gh::Ptr<SelectQuScene> layer = gh::make<SelectQuScene>();
  return layer->init() ? layer : nullptr;
}

int SelectQuScene::priceOf(int song) {
  for (const LockedSong& locked : kLockedSongs)
    if (locked.song == song) return locked.price;
  return 0;
}

float SelectQuScene::scrollPercentFor(int lastSong) {
  // Whole-number percent of the list: song 10 of 20 gives 50. Songs up to 4 are pulled back by 10,
  // so song 4 gives 20 - 10 = 10 while song 5 gives 25.
  const int percent = lastSong * 100 / kSongCount;
  return static_cast<float>(lastSong <= 4 ? percent - 10 : percent);
}

bool SelectQuScene::init() {
  setName(kName);
  gh::Ptr<gh::ui::Widget> layout = gh::ui::LayoutLoader::load(kLayoutFile);
  if (!layout) return false;
  root_ = layout.get();
  addChild(layout);
  if (auto* list = dynamic_cast<gh::ui::ScrollView*>(UIUtils::seekNodeByName(root_, "ScrollView_music"))) {
    list->jumpToPercentVertical(scrollPercentFor(
        readStoredInt(gh::SettingsStore::instance(), keys::kLastSelectMusicIndex, 0, kSongCount, 0)));
  }
  bindSongs();
  // Purchases are kept in TileSave, not in the layout, so the look of each bought song is restored
  // whenever the list is built.
  for (const LockedSong& locked : kLockedSongs)
    if (bought(locked.song)) showBought(locked.song);
  updateData();
  for (const char* name : {"Button_back", "Button_add_note", "Button_add_coin"})
    UIUtils::initButtonClick(root_, name, [this](gh::Ref* sender) { touchBtnCallBack(sender); });
  listenForBackKey();
  gh::DateBaseLevel::getInstance().copyResource();
  markUnplayable();
  return true;
}

void SelectQuScene::bindSongs() {
  for (int song = 1; song <= kSongCount; ++song) {
    // The same callback is bound to each song button; touchBtnCallBack tells them apart by name,
    // so renaming a button in the layout changes which song it opens.
    gh::Node* button = UIUtils::initButtonClick(root_, numbered("Button_%d", song),
                                                [this](gh::Ref* sender) { touchBtnCallBack(sender); });
    if (button) showStars(button, song);
  }
}

void SelectQuScene::showStars(gh::Node* button, int song) {
  const int stars =
      readStoredInt(gh::SettingsStore::instance(), numbered(keys::tiles::kMusicStarFormat, song), 0, 3, 0);
  for (int star = 1; star <= 3; ++star) {
    // The full stars are Image_star_4 to Image_star_6, hence the + 3. With 2 stars earned, 4 and 5
    // are shown and 6 is hidden.
    if (gh::Node* full = UIUtils::seekNodeByName(button, numbered("Image_star_%d", star + 3)))
      full->setVisible(star <= stars);
  }
}

// Changes only the look of a song's entry and records nothing, so it can be repeated. init calls
// it for songs already owned and chooseSong right after a purchase; a missing button, play picture
// or price label is skipped.
void SelectQuScene::showBought(int song) {
  gh::Node* button = UIUtils::seekNodeByName(root_, numbered("Button_%d", song));
  auto* play =
      dynamic_cast<gh::ui::Button*>(button ? UIUtils::seekNodeByName(button, "Button_play") : nullptr);
  if (play) play->loadTextures(kPlayPicture, kPlayPicture);
  if (gh::Node* price = button ? UIUtils::seekNodeByName(button, "AtlasLabel_price") : nullptr)
    price->setVisible(false);
}

// Songs missing from the database stay in the list, greyed; a tap on one only explains.
void SelectQuScene::markUnplayable() {
  for (int song = 1; song <= kSongCount; ++song) {
    if (playable(song)) continue;
    if (gh::Node* button = UIUtils::seekNodeByName(root_, numbered("Button_%d", song)))
      button->setColor(kUnplayable);
  }
}

void SelectQuScene::listenForBackKey() {
  gh::Ptr<gh::EventListenerKeyboard> listener = gh::EventListenerKeyboard::create();
  // Acts on release, and captures nothing because TileFlow::leave is static and does its own check
  // for a running switch.
  listener->onKeyReleased = [](gh::KeyCode key, gh::Event*) {
    if (key == gh::KeyCode::Back) TileFlow::leave();
  };
  gh::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
}

void SelectQuScene::onEnter() {
  gh::Layer::onEnter();
  gh::NotificationCenter& center = gh::NotificationCenter::getInstance();
  // Both observers capture this, so they are paired with the removal in onExit; one left behind
  // could call updateData on a layer that is gone.
  center.addObserver(
      this, [this](const std::any&) { updateData(); }, "updateGameInfo");
  center.addObserver(
      this, [this](const std::any&) { updateData(); }, "updateNote");
}

void SelectQuScene::onExit() {
  gh::NotificationCenter::getInstance().removeAllObservers(this);
  gh::Layer::onExit();
}

// Reads both balances afresh instead of tracking changes, so callers need not say what changed.
// SelectPropLayer also calls it after moving notes.
void SelectQuScene::updateData() {
  DigitCounter::set(UIUtils::seekNodeByName(root_, "AtlasLabel_note"), Wallet::shared().count(keys::kNotes));
  DigitCounter::set(UIUtils::seekNodeByName(root_, "AtlasLabel_coin"), UserData::getInstance()->goldNum);
}

void SelectQuScene::touchBtnCallBack(gh::Ref* sender) {
  auto* button = dynamic_cast<gh::Node*>(sender);
  if (!button) return;
  const std::string& name = button->getName();
  // The fixed names are tested before the prefix, since they begin with "Button_" too and would
  // otherwise be taken for songs.
  if (name == "Button_back") {
    TileFlow::leave();
  } else if (name == "Button_add_note" || name == "Button_add_coin") {
    addWallet(name == "Button_add_note");
  } else if (name.rfind("Button_", 0) == 0) {
    // Skips the 7 characters of "Button_", so "Button_12" gives 12. A name without digits there
    // gives 0, which chooseSong turns away.
    chooseSong(std::atoi(name.c_str() + 7));
  }
}

void SelectQuScene::addWallet(bool notes) {
  if (!g_is_login_success) {
    GameToast::show(kNotLoggedIn);
    return;
  }
  SharedDialogs::openShop(notes ? kShopNotes : kShopDiamonds);
}

void SelectQuScene::chooseSong(int song) {
  if (song < 1 || song > kSongCount) return;
  // Tested before the price, so that no purchase is attempted for a song that cannot be played.
  if (!playable(song)) {
    GameToast::show(kSongMissing);
    return;
  }
  const int price = priceOf(song);
  // Song 9 asks for 70 notes until it is bought; a free or owned song goes straight to the dialog.
  // After a successful purchase the same tap carries on to the dialog too.
  if (price > 0 && !bought(song)) {
    if (!TileSave::shared().buySong(song, price)) {
      TipPicture::show(this, "picture/FuHuo/tip.png", {270, 480});
      return;
    }
    showBought(song);
  }
  if (gh::Ptr<SelectPropLayer> props = SelectPropLayer::createLayer(song, true)) props->showOn(this, kPropZ);
}

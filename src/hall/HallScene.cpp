/*
 * Builds the hall screen from a layout file and turns its button touches into games, shops and
 * dialogs. create() runs init(), which binds the buttons and labels and schedules the reward icons
 * and the login; onEnter() then starts the music, subscribes to notices and does the first-start
 * setup. The notices lead back to updateData(), which re-reads the balances and writes them into
 * the two labels. The login notice also sets g_is_login_success, which openShop() checks before it
 * opens anything.
 */
#include "hall/HallScene.h"

#include <cstdio>
#include <string>

#include "bridge/JavaBridge.h"
#include "hall/SettingLayer.h"
#include "hall/SkinLayer.h"
#include "hall/StoreLayer.h"
#include "kit/DorvakAudio.h"
#include "kit/GameToast.h"
#include "kit/SceneRouter.h"
#include "kit/UIUtils.h"
#include "net/link/NetNode.h"
#include "platform/Director.h"
#include "platform/EventDispatcher.h"
#include "platform/EventListenerKeyboard.h"
#include "platform/NotificationCenter.h"
#include "platform/SettingsStore.h"
#include "platform/ui/LayoutLoader.h"
#include "rewards/LoginAwardManage.h"
#include "rewards/RedPacketManage.h"
#include "rewards/TurnableManage.h"
#include "services/AppGlobals.h"
#include "services/SharedKeys.h"
#include "services/StoredNumber.h"
#include "services/UserData.h"
#include "services/Wallet.h"

namespace {
// The position matters: index i opens game i + 1, so this order must match the numbers used in
// registerGameRoutes(). Loops run up to SceneRouter::kGameCount, so the array needs at least that
// many names.
constexpr const char* kGameButtons[] = {"Button_game_1", "Button_game_2", "Button_game_3", "Button_game_4",
                                        "Button_game_5"};
constexpr const char* kHallButtons[] = {"Button_add_note", "Button_add_coin", "Button_shop", "Button_skin",
                                        "Button_setting"};
constexpr const char* kNotLoggedIn = "温馨提示：当前没有登录哦";
constexpr int kOnlyTileGameHall = 2;
constexpr float kRewardsDelay = 0.1f;
constexpr int kShopDiamonds = 1;
constexpr int kShopNotes = 2;

constexpr int kDialogZOrder = 10;
constexpr int kSongs = 20;  // "audio/song1.mp3" ... "audio/song20.mp3"
}  // namespace

// A stored 7 gives "audio/song7.mp3". The buffer has room to spare: even the longest 32-bit int
// needs only 26 bytes with the terminator.
std::string HallScene::musicPath() {
  char path[64];
  std::snprintf(path, sizeof path, "audio/song%d.mp3",
                readStoredInt(gh::SettingsStore::instance(), keys::kLastSelectMusicIndex, 1, kSongs, 1));
  return path;
}

// Null when the layer cannot be built; the launch code then gives up. The scene made here is the
// parent that openDialog() later shows dialogs on.
gh::Ptr<gh::Scene> HallScene::createScene() {
  gh::Ptr<HallScene> layer = create();
  if (!layer) return nullptr;
  gh::Ptr<gh::Scene> scene = gh::Scene::create();
  scene->addChild(layer);
  return scene;
}

gh::Ptr<HallScene> HallScene::create() {
  gh::Ptr<HallScene> layer = gh::make<HallScene>();
  return layer->init() ? layer : nullptr;
}

bool HallScene::init() {
  setName(kName);
  gh::Ptr<gh::ui::Widget> layout = gh::ui::LayoutLoader::load(kLayoutFile);
  // The one failure that init() reports. It comes before anything is scheduled or listened for, so
  // create() can simply drop the layer.
  if (!layout) return false;
  addChild(layout);

  for (const char* name : kGameButtons)
    UIUtils::initButtonTouch(this, name,
                             [this](gh::Ref* sender, auto type) { touchBtnCallBack(sender, type); });
  const bool onlyTileGame = xGetHallType() == kOnlyTileGameHall;
  if (onlyTileGame) {
    // Starts at 1 so that the tile game at index 0 stays visible; the buttons of games 2 to 5 are
    // hidden.
    for (int i = 1; i < SceneRouter::kGameCount; ++i)
      if (gh::Node* button = UIUtils::seekNodeByName(this, kGameButtons[i])) button->setVisible(false);
  }
  // A label that is absent or of another type ends up null here, and updateData() skips it. Both
  // lookups must come before the updateData() call below, or the first balances would not be
  // shown.
  noteLabel_ = dynamic_cast<gh::ui::TextAtlas*>(UIUtils::seekNodeByName(this, "AtlasLabel_note"));
  coinLabel_ = dynamic_cast<gh::ui::TextAtlas*>(UIUtils::seekNodeByName(this, "AtlasLabel_coin"));
  updateData();
  for (const char* name : kHallButtons)
    UIUtils::initButtonTouch(this, name,
                             [this](gh::Ref* sender, auto type) { touchBtnCallBack(sender, type); });

  listenForBackKey();
  if (xGetHallType() != kOnlyTileGameHall)
    scheduleOnce([this](float dt) { showRedPacket(dt); }, kRewardsDelay, "showRedPacket");
  scheduleOnce([this](float dt) { showLoginLayer(dt); }, kRewardsDelay, "showLoginLayer");
  login();
  return true;
}

void HallScene::showLoginLayer(float) {
  LoginAwardManage::getInstance()->ShowBtnAtHall({60, 900}, "signinSystem/icon.png");
  LoginAwardManage::getInstance()->ShowTipAtHall();
}

// The turntable button is placed here too, so the hall type that shows only the tile game gets
// neither it nor the red packet.
void HallScene::showRedPacket(float) {
  RedPacketManage::getInstance()->ShowBtnAtHall({105, 92}, "picture/HallScene/redPacket.png");
  RedPacketManage::getInstance()->ShowTipAtHall();
  TurnableManage::getInstance()->ShowBtnAtHall({60, 800}, "turntableSystem/icon.png");
}

void HallScene::listenForBackKey() {
  gh::Ptr<gh::EventListenerKeyboard> listener = gh::EventListenerKeyboard::create();
  listener->onKeyReleased = [](gh::KeyCode key, gh::Event*) {
    if (key == gh::KeyCode::Back) xPressBack();
  };
  gh::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
}

void HallScene::onEnter() {
  gh::Layer::onEnter();
  // Here, not in init: the screen we come from stops its music when it exits, just before this.
  DorvakAudio::getInstance()->playBackgroundMusic(musicPath(), true);
  // The callbacks capture this, so onExit() has to remove them all; each entry adds them again.
  gh::NotificationCenter& center = gh::NotificationCenter::getInstance();
  center.addObserver(
      this, [this](const std::any& notice) { onLoginCallBack(notice); }, "kEventLoginCallBack");
  center.addObserver(
      this, [this](const std::any& notice) { onReceiveGameJewelUpdata(notice); }, "updateGameInfo");
  center.addObserver(
      this, [this](const std::any& notice) { onUpdateNoteCallBack(notice); }, "updateNote");
  runFirstStartSetUp();
}

void HallScene::onExit() {
  gh::NotificationCenter::getInstance().removeAllObservers(this);
  DorvakAudio::getInstance()->stopBackgroundMusic();
  gh::Layer::onExit();
}

// A missing kIsFirst reads as true and means a first start. Clearing it makes later entries return
// early; otherwise each return to the hall would put the player's chosen skin back to 1.
void HallScene::runFirstStartSetUp() {
  gh::SettingsStore& store = gh::SettingsStore::instance();
  if (!store.getBool(keys::kIsFirst, true)) return;
  Wallet wallet(store);
  const Wallet::Change change(wallet);
  store.setBool(keys::kIsFirst, false);
  store.setInt(keys::kIsSelect, 1);
  store.setInt(keys::kUseSkin, 1);
  wallet.own(keys::skinKey(1));  // skin 1 is owned from the start
  store.flush();
}

// Notes come from the wallet, coins from UserData.
void HallScene::updateData() {
  if (noteLabel_) noteLabel_->setString(std::to_string(Wallet::shared().count(keys::kNotes)));
  if (coinLabel_) coinLabel_->setString(std::to_string(UserData::getInstance()->goldNum));
}

// Without a network no login is attempted and g_is_login_success keeps its value.
void HallScene::login() {
  if (!xIsNetworkOk()) return;
  scheduleOnce([](float) { xLogin(); }, 0.5f, "delayLogin");
}

void HallScene::onLoginCallBack(const std::any& notice) {
  // The pointer form of any_cast gives null instead of throwing when the notice holds anything but
  // a bool, even an int 1, and that counts as a failed login.
  const bool* success = std::any_cast<bool>(&notice);
  g_is_login_success = success && *success;
  updateData();
  gh::NetNode::instance()->init();
}

void HallScene::onReceiveGameJewelUpdata(const std::any&) { updateData(); }

void HallScene::onUpdateNoteCallBack(const std::any&) { updateData(); }

void HallScene::openShop(int kind) {
  if (!g_is_login_success) {
    GameToast::show(kNotLoggedIn);
    return;
  }
  openDialog(StoreLayer::createLayer(kind));
}

// Over the hall, on the hall's screen: the dialog takes the back key, so xPressBack() is not called
// while it is open.
void HallScene::openDialog(gh::Ptr<ModalLayer> dialog) {
  // A dialog that could not be created arrives as null, and the touch then does nothing.
  if (dialog) dialog->showOn(getParent(), kDialogZOrder);
}

// Shared by the game buttons and the hall buttons, which are told apart by node name. Only Ended
// acts, so one tap opens one thing.
void HallScene::touchBtnCallBack(gh::Ref* sender, gh::ui::Widget::TouchEventType type) {
  auto* button = dynamic_cast<gh::Node*>(sender);
  if (!button || type != gh::ui::Widget::TouchEventType::Ended) return;
  const std::string& name = button->getName();
  for (int i = 0; i < SceneRouter::kGameCount; ++i) {
    if (name == kGameButtons[i]) {
      // "Button_game_1" is found at i = 0 and opens game 1, the tile game.
      SceneRouter::openGame(i + 1);
      return;
    }
  }
  if (name == "Button_shop" || name == "Button_add_coin")
    openShop(kShopDiamonds);
  else if (name == "Button_add_note")
    openShop(kShopNotes);
  else if (name == "Button_skin")
    openDialog(SkinLayer::create());
  else if (name == "Button_setting")
    openDialog(SettingLayer::create());
}

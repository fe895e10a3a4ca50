/*
 * Shows the stored music and vibration settings and applies a tap on them at once. init() sets the
 * buttons from the store; after that touchBtnCallBack() leads to setMusic() or setShake(), which
 * swap the buttons, write and flush the new value, then act on it. The layer keeps no copy of
 * either setting, so the store is the one place to read them.
 */
#include "hall/SettingLayer.h"

#include <string>

#include "bridge/JavaBridge.h"
#include "hall/HallScene.h"
#include "kit/DorvakAudio.h"
#include "kit/UIUtils.h"
#include "platform/SettingsStore.h"
#include "services/SharedKeys.h"

namespace {
constexpr const char* kClose = "Button_close";
constexpr const char* kMusicOnButton = "Button_music_on";
constexpr const char* kMusicOffButton = "Button_music_off";
constexpr const char* kShakeOnButton = "Button_shake_on";
constexpr const char* kShakeOffButton = "Button_shake_off";
constexpr const char* kPanel = "Image_bg";
}  // namespace

gh::Ptr<SettingLayer> SettingLayer::create() {
  gh::Ptr<SettingLayer> layer = gh::make<SettingLayer>();
  return layer->init() ? layer : nullptr;
}

bool SettingLayer::init() {
  if (!initWithLayout("SettingLayer", kLayoutFile, kPanel)) return false;

  const gh::SettingsStore& store = gh::SettingsStore::instance();
  // A setting that was never stored counts as on, the same default DorvakAudio::soundOn() uses.
  showSwitch(kMusicOnButton, kMusicOffButton, store.getBool(keys::kMusicOn, true));
  showSwitch(kShakeOnButton, kShakeOffButton, store.getBool(keys::kShakeOn, true));
  for (const char* name : {kClose, kMusicOnButton, kMusicOffButton, kShakeOnButton, kShakeOffButton})
    UIUtils::initButtonTouch(this, name,
                             [this](gh::Ref* sender, auto type) { touchBtnCallBack(sender, type); });
  return true;
}

void SettingLayer::showSwitch(const char* onButton, const char* offButton, bool on) {
  if (gh::Node* button = UIUtils::seekNodeByName(this, onButton)) button->setVisible(on);
  if (gh::Node* button = UIUtils::seekNodeByName(this, offButton)) button->setVisible(!on);
}

void SettingLayer::setMusic(bool on) {
  showSwitch(kMusicOnButton, kMusicOffButton, on);
  gh::SettingsStore& store = gh::SettingsStore::instance();
  // Must be stored before playback: DorvakAudio reads the value anew, so playBackgroundMusic()
  // below would do nothing while it was still false.
  store.setBool(keys::kMusicOn, on);
  store.flush();
  if (!on) {
    // Takes effect although the stored value is already false, because stopping does not depend on
    // the switch.
    DorvakAudio::getInstance()->stopBackgroundMusic();
    return;
  }
  // The last song played, not whatever played before the music went off.
  DorvakAudio::getInstance()->playBackgroundMusic(HallScene::musicPath(), true);
}

void SettingLayer::setShake(bool on) {
  showSwitch(kShakeOnButton, kShakeOffButton, on);
  gh::SettingsStore& store = gh::SettingsStore::instance();
  store.setBool(keys::kShakeOn, on);
  store.flush();
  if (on) xDoVibrate(kVibrateMilliseconds);
}

void SettingLayer::touchBtnCallBack(gh::Ref* sender, gh::ui::Widget::TouchEventType type) {
  auto* button = dynamic_cast<gh::Node*>(sender);
  // Acts on the release alone, and drops taps that arrive while the dialog is closing.
  if (!button || type != gh::ui::Widget::TouchEventType::Ended || isClosing()) return;
  const std::string& name = button->getName();
  if (name == kClose)
    close();
  else if (name == kMusicOnButton)
    setMusic(false);
  else if (name == kMusicOffButton)
    setMusic(true);
  else if (name == kShakeOnButton)
    setShake(false);
  else if (name == kShakeOffButton)
    setShake(true);
}

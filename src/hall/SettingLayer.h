#pragma once
#include "kit/ModalLayer.h"
#include "platform/ui/Widget.h"

// The app-wide music and vibration switches. Each switch is a pair of buttons: the "on" one is
// visible while the setting is on, and a tap on the visible one flips the setting.
class SettingLayer : public ModalLayer {
 public:
  static constexpr const char* kLayoutFile = "picture/Setting.json";
  static constexpr int kVibrateMilliseconds = 500;

  static gh::Ptr<SettingLayer> create();

  void touchBtnCallBack(gh::Ref* sender, gh::ui::Widget::TouchEventType type);

 private:
  bool init();
  void showSwitch(const char* onButton, const char* offButton, bool on);
  void setMusic(bool on);
  void setShake(bool on);
};

#pragma once
#include <any>
#include <string>

#include "kit/ModalLayer.h"
#include "platform/Layer.h"
#include "platform/Scene.h"
#include "platform/ui/TextAtlas.h"
#include "platform/ui/Widget.h"

// The hub: the wallet, the five games, the shop, skin and settings buttons, the hall music and
// the Java login. Dialogs that change the wallet find it by its name and call updateData().
class HallScene : public gh::Layer {
 public:
  static constexpr const char* kName = "HallScene";
  static constexpr const char* kLayoutFile = "picture/HallScene.json";

  static gh::Ptr<gh::Scene> createScene();
  static gh::Ptr<HallScene> create();

  void onEnter() override;
  void onExit() override;

  // The hall's background music: the last song played ("last_select_music_index").
  static std::string musicPath();

  void updateData();
  void login();
  void onLoginCallBack(const std::any& notice);
  void onReceiveGameJewelUpdata(const std::any& notice);
  void onUpdateNoteCallBack(const std::any& notice);
  void touchBtnCallBack(gh::Ref* sender, gh::ui::Widget::TouchEventType type);
  // The daily rewards' icons, and their dialogs when a reward waits today.
  void showLoginLayer(float dt);
  void showRedPacket(float dt);

 private:
  bool init();
  void bindButtons();
  void listenForBackKey();
  void runFirstStartSetUp();
  void openShop(int kind);
  void openDialog(gh::Ptr<ModalLayer> dialog);

  gh::ui::TextAtlas* noteLabel_ = nullptr;
  gh::ui::TextAtlas* coinLabel_ = nullptr;
};

#pragma once
#include <array>

#include "kit/ModalLayer.h"
#include "platform/Geometry.h"
#include "platform/ui/Widget.h"

// The four looks of the tile game: shown one at a time, bought for notes, chosen for play.
class SkinLayer : public ModalLayer {
 public:
  static constexpr const char* kLayoutFile = "picture/Skin.json";
  static constexpr const char* kTipPicture = "picture/FuHuo/tip.png";
  static constexpr int kSkinCount = 4;
  static constexpr float kSwipeStep = 100;
  // Prices in notes, by skin - 1.
  static constexpr std::array<int, kSkinCount> Price_Skin = {0, 300, 500, 800};

  static gh::Ptr<SkinLayer> create();

  void updateData();
  void moveLeft();
  void moveRight();
  void buySkin();
  void useSkin();
  int shownSkin() const { return skin_; }
  static bool isOwned(int skin);

  void touchBtnCallBack(gh::Ref* sender, gh::ui::Widget::TouchEventType type);

 private:
  bool init();
  void listenForSwipes(gh::Node* on);
  void onSwipeMoved(const gh::Vec2& point);
  void show(const char* name, bool visible);
  void refreshHall();

  int skin_ = 1;
  gh::Vec2 anchor_{0, 0};
};

#pragma once
#include <optional>

#include "kit/ModalLayer.h"
#include "platform/ui/Button.h"
#include "rewards/TurnableSpins.h"

// The prize-wheel dialog: eight sectors, the spin-total prizes, the pointer's run to the sector
// drawn and the popups of the prizes it paid.
class TurnableLayer : public ModalLayer {
 public:
  static constexpr const char* kName = "TurnableLayer";
  static constexpr const char* kLayoutFile = "turntableSystem.json";
  static constexpr gh::Color4B kDim{0, 0, 0, 150};
  static constexpr float kSpinSeconds = 2.0f;

  static gh::Ptr<TurnableLayer> create();
  TurnableLayer();

  void showDrawAwardData();
  // A spin: paid at once, then the pointer runs to the sector and the popups follow.
  void startDraw();
  void setDrawStatus_before();
  void setDrawStatus_after();
  void showGetAward(int index, bool isSpinTotalPrize);
  void touchBtnCallBack(gh::Ref* sender, gh::ui::Widget::TouchEventType type);

 private:
  bool init();
  void showSpinsUsedUp();

  TurnableSpins spins_;
  std::optional<TurnableSpins::Spin> spin_;
  gh::ui::Button* drawButton_ = nullptr;
  gh::Node* pointer_ = nullptr;
};

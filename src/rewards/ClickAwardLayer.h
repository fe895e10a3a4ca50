#pragma once
#include "kit/ModalLayer.h"
#include "platform/Label.h"
#include "platform/ProgressTimer.h"
#include "platform/ui/Button.h"
#include "rewards/ClickAwardPlay.h"

// The tapping game: tap the button as often as possible until the ticks run out, then the notes
// the taps earned are paid and shown.
class ClickAwardLayer : public ModalLayer {
 public:
  static constexpr const char* kName = "ClickAwardLayer";
  static constexpr const char* kLayoutFile = "clickSystem.json";
  static constexpr gh::Color4B kDim{0, 0, 0, 150};
  static constexpr float kTickSeconds = 1.0f / 60;

  static gh::Ptr<ClickAwardLayer> create();
  ClickAwardLayer();

  // Runs the ticks that ELAPSED seconds hold; ends the play on the tick past its limit.
  void updateTime(float elapsed);
  void showGetAward(int notes);
  void touchBtnCallBack(gh::Ref* sender, gh::ui::Widget::TouchEventType type);

  const ClickAwardPlay& play() const { return play_; }

 private:
  bool init();
  void endPlay();
  void showTimeLeft();

  ClickAwardPlay play_;
  float sinceTick_ = 0;
  gh::ui::Button* chargeButton_ = nullptr;
  gh::ProgressTimer* bar_ = nullptr;
  gh::Label* timeLeft_ = nullptr;
  int shownTenths_ = -1;
};

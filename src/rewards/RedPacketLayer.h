#pragma once
#include "kit/ModalLayer.h"
#include "platform/ui/Button.h"
#include "rewards/RedPacketWeek.h"

// The red-packet dialog: today's packet to open, the table of the week, and the exchange of the
// week's total for notes.
class RedPacketLayer : public ModalLayer {
 public:
  static constexpr const char* kName = "RedPacketLayer";
  static constexpr const char* kLayoutFile = "redpacket_shuban.json";
  static constexpr gh::Color4B kDim{0, 0, 0, 150};
  static constexpr float kCloseAfterExchange = 2.0f;

  static gh::Ptr<RedPacketLayer> create();
  RedPacketLayer();

  // The packet, popping in and shaking now and then until it is opened.
  void showRedPacketAction();
  // The table: each day's amount, missed or closed, the total, and close or exchange.
  void showRedPacketResult();
  // The notes the exchange paid, shown for a moment before the dialog goes.
  void showGetAward(int notes);
  void touchBtnCallBack(gh::Ref* sender, gh::ui::Widget::TouchEventType type);

 private:
  bool init();
  void openPacket();
  void exchange();

  RedPacketWeek week_;
  gh::Node* table_ = nullptr;
  gh::Node* packet_ = nullptr;
};

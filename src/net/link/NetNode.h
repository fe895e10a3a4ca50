#pragma once
#include <any>

#include "platform/Node.h"

namespace gh {

// The hall session: the persistent node that outlives every screen, with the heartbeat (tag 0: a
// ping "c77" every 30 s, answered within 15 s), the reconnect timer (tag 1: every 5 s after an
// unanswered ping) and the handlers of the commands the server sends.
class NetNode : public Node {
 public:
  static constexpr int kHeartBeatTag = 0;
  static constexpr int kReconnectTag = 1;
  static constexpr float kHeartBeatSeconds = 30;
  static constexpr float kAnswerSeconds = 15;
  static constexpr float kReconnectSeconds = 5;
  static constexpr const char* kNetworkToast = "哎呀，网络没连上哦";
  // Posted when an order answer ("s75") has been handled; its object is true when the payment
  // started, false when the answer refused the order or named goods that are not on sale.
  static constexpr const char* kOrderAnswered = "orderAnswered";

  // Created on first use and installed as the director's persistent node (again after the director
  // was ended and restarted).
  static NetNode* instance();

  // After a login notice: when logged in, connects, sends the configuration request and starts the
  // heartbeat; otherwise nothing.
  void init();

  void startHeartBeat();
  void sendHeartBeat();
  void checkHeartBeat();
  void stopHeartBeat();
  void startReconnectTimer();
  void checkIfConnected();
  void stopReconnectTimer();

  void onReceiveHeartBeat(const std::any& object);
  void onReceiveGameInfoNotify(const std::any& object);
  void onReceiveCoinNotify(const std::any& object);
  void onReceiveStoreConfigResp(const std::any& object);
  void onReceiveOrderInfo(const std::any& object);

  bool heartBeatFlag() const { return heartBeat_; }
  // Notes that a diamond exchange of that many diamonds grants (0 for any other count).
  static int notesForDiamonds(int diamonds);

 private:
  NetNode();
  void observe(const char* name, void (NetNode::*handler)(const std::any&));

  bool heartBeat_ = false;
};

}  // namespace gh

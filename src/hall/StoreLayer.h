#pragma once
#include <any>
#include <array>
#include <functional>

#include "kit/ModalLayer.h"
#include "platform/ui/Widget.h"

// The shop: a purchase page (the server's goods, bought through the Java payment) and an exchange
// page (diamonds spent for notes through the hall server).
class StoreLayer : public ModalLayer {
 public:
  static constexpr const char* kLayoutFile = "picture/Store.json";
  static constexpr int kPurchasePage = 1;
  static constexpr int kExchangePage = 2;
  static constexpr int kZOrder = 10;  // over the hall and over the song list
  static constexpr int kRowCount = 6;
  // The rows are filled only from a list of more than this many goods.
  static constexpr size_t kFewestGoodsShown = 5;
  static constexpr std::array<int, 4> kExchangeDiamonds = {10, 18, 40, 70};
  static constexpr const char* kTooFewDiamonds = "钻石不足";
  // A purchase or an exchange waits for the server's answer this long (its mark shows meanwhile,
  // and the buttons that would charge again do nothing); then it gives up with a toast.
  static constexpr float kAnswerSeconds = 10;
  static constexpr const char* kWaitingName = "StoreWaiting";
  static constexpr const char* kExchanged = "兑换成功";
  static constexpr const char* kExchangeRefused = "兑换失败";
  static constexpr const char* kOrderPlaced = "订单已提交，请完成支付";
  static constexpr const char* kOrderRefused = "下单失败";
  static constexpr const char* kNoAnswer = "服务器没有回应，请稍后再试";

  // KIND 1 opens on the purchase page, 2 on the exchange page.
  static gh::Ptr<StoreLayer> createLayer(int kind);

  void onEnter() override;
  void onExit() override;

  void showPage(int kind);
  void updateDiamonds();
  void touchBtnCallBack(gh::Ref* sender, gh::ui::Widget::TouchEventType type);

 private:
  bool init(int kind);
  void bind(const std::string& name);
  void fillGoodsRows();
  void showExchangeRates();
  void exchange(int diamonds);
  void order(int index);

  enum class Waiting { Nothing, Exchange, Order };
  void addWaitingMark();
  void startWaiting(Waiting what);
  // The answer came (or never did): the mark goes and the toast says which.
  void answered(const char* text);
  void observe(const char* name, Waiting answers, const std::function<const char*(const std::any&)>& text);

  Waiting waiting_ = Waiting::Nothing;
  gh::Node* waitingMark_ = nullptr;

  gh::Node* purchasePage_ = nullptr;
  gh::Node* exchangePage_ = nullptr;
};

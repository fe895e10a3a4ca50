#pragma once
#include <any>
#include <array>

#include "app/ModalLayer.h"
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

  gh::Node* purchasePage_ = nullptr;
  gh::Node* exchangePage_ = nullptr;
};

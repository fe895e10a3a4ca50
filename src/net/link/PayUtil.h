#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "net/link/PayInfo.h"
#include "platform/Clock.h"

namespace gh {

class Node;

// An order request built from one goods of the list.
struct OrderRequest {
  int payType = 0;
  int goodsId = 0;
  std::string orderText;
  int price = 0;
  int value = 0;
  int amountA = 0;
  int amountB = 0;
  int last = 0;
};

// Orders and payment: an order request to the server ("c75"), and on its answer the Java payment.
class PayUtil {
 public:
  static constexpr int kOrderIntervalSeconds = 2;

  static PayUtil* getInstance();

  // Orders goods index of gShopGoods; the toast "下单失败" on node when there is no such goods.
  bool doOrder(Node* node, int index);
  // Sends "c75", at most once within 2 s (whole seconds of the clock); false when dropped.
  bool getOrder(const OrderRequest& order);
  // Pays the answered order through the Java side (pay types 1 and 7); n is not used.
  bool startPay(Node* node, int n, const PayInfo& payInfo);

  // The payment's extra text for the user type.
  static std::string extraText(int userType, const PayInfo& payInfo);

 private:
  explicit PayUtil(Clock& clock) : clock_(clock) {}
  Clock& clock_;
  std::optional<int64_t> lastOrderSecond_;
};

}  // namespace gh

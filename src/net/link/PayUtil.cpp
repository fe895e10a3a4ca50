#include "net/link/PayUtil.h"

#include "bridge/JavaBridge.h"
#include "net/link/LinkToast.h"
#include "net/link/ShopGoodsInfo.h"
#include "net/link/SocketSend.h"
#include "platform/Log.h"
#include "services/UserData.h"

namespace gh {

namespace {
constexpr const char* kOrderFailed = "下单失败";
}  // namespace

PayUtil* PayUtil::getInstance() {
  static PayUtil* pay = new PayUtil(Clock::instance());
  return pay;
}

bool PayUtil::doOrder(Node* node, int index) {
  if (index < 0 || static_cast<size_t>(index) >= gShopGoods.size()) {
    LinkToast::show(node, kOrderFailed);
    return false;
  }
  const ShopGoodsInfo& goods = gShopGoods[static_cast<size_t>(index)];
  OrderRequest order;
  order.payType = goods.payType;
  order.goodsId = goods.goodsId;
  order.orderText = goods.orderText;
  order.price = goods.wholePrice();
  order.value = goods.value;
  order.amountA = goods.amount2;
  order.amountB = goods.amount2;
  order.last = 0;
  return getOrder(order);
}

bool PayUtil::getOrder(const OrderRequest& order) {
  const int64_t now = clock_.nowSeconds();
  // An order sent at second 10 blocks one at 11 and allows one at 12. A refused call does not move
  // the stored second, so repeated tries do not lengthen the wait; a failed send still counts.
  if (lastOrderSecond_ && now - *lastOrderSecond_ < kOrderIntervalSeconds) return false;
  lastOrderSecond_ = now;
  return SocketSend::instance()->getOrderInfo(order.payType, order.goodsId, order.amountA, order.amountB,
                                              order.value, order.last);
}

bool PayUtil::startPay(Node*, int, const PayInfo& payInfo) {
  log("###Start Pay");
  const ShopGoodsInfo* goods = nullptr;
  for (const ShopGoodsInfo& candidate : gShopGoods) {
    // The first match wins if the list repeats an id.
    if (candidate.goodsId == payInfo.goodsId) {
      goods = &candidate;
      break;
    }
  }
  if (!goods) {
    log("###NO GOODS");
    return false;
  }
  if (payInfo.payType != 1 && payInfo.payType != 7) return false;
  const std::string extra = extraText(UserData::getInstance()->userType, payInfo);
  payPlatform(payInfo.orderId, goods->paymentAmount(), goods->name, extra, payInfo.payType == 7 ? 1 : 0);
  return true;
}

std::string PayUtil::extraText(int userType, const PayInfo& payInfo) {
  if (userType == 2 || userType == 5 || userType == 52) return payInfo.textA + "&" + payInfo.textB;
  if (userType == 3) {
    // The low 32 bits of the serial, as a signed 32-bit number.
    const auto serial = static_cast<int32_t>(static_cast<uint32_t>(payInfo.serial));
    // For example, a serial of 4294967301 (2^32 + 5) ends the text with "&5".
    return "&" + payInfo.textB + "&" + std::to_string(serial);
  }
  return {};
}

}  // namespace gh

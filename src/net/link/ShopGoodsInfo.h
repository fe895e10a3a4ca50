#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace gh {

class IDataXBase;

// One goods of the shop's purchase page, as the server's goods list ("s744") gives it.
struct ShopGoodsInfo {
  int key = 0;
  int goodsId = 0;
  std::string name;
  uint8_t flag = 0;
  int diamonds = 0;
  float price = 0;  // currency units; x100 (truncated) is the payment amount
  std::string text2;
  int value = 0;
  int amount2 = 0;
  int16_t payType = 0;
  int number = 1;
  int extra = 0;
  std::string orderText;

  static ShopGoodsInfo fromRecord(const IDataXBase& record);

  // The price as shown (a whole number) and as paid (x100), truncated. The price comes from the
  // server: a value beyond the int range is held at its end and one that is not a number gives 0.
  int wholePrice() const;
  int paymentAmount() const;
};

// The goods list, in the order received; replaced as a whole by every "s744".
extern std::vector<ShopGoodsInfo> gShopGoods;

}  // namespace gh

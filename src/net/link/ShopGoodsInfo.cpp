/*
 * Holds the shared goods list, builds its entries from server records and converts their float
 * prices to whole numbers.
 */
#include "net/link/ShopGoodsInfo.h"

#include <climits>
#include <cmath>

#include "net/IDataXBase.h"
#include "net/link/LinkTags.h"
#include "net/link/RecordText.h"

namespace gh {

std::vector<ShopGoodsInfo> gShopGoods;

namespace {

uint8_t firstByte(const IDataXBase& record, uint16_t tag) {
  int n = 0;
  // The null buffer asks for the size first; a missing or empty item gives 0.
  if (!record.GetBytes(tag, nullptr, n) || n <= 0) return 0;
  std::string bytes(static_cast<size_t>(n), '\0');
  if (!record.GetBytes(tag, reinterpret_cast<uint8_t*>(bytes.data()), n)) return 0;
  return static_cast<uint8_t>(bytes[0]);
}

int truncated(double value) {
  // Must come first: comparisons with NaN are false, so it would slip past both limits to the
  // cast, which is undefined for it.
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(value);
}

}  // namespace

int ShopGoodsInfo::wholePrice() const { return truncated(price); }

// A price of 6.5 gives 650 here but 6 from wholePrice().
int ShopGoodsInfo::paymentAmount() const { return truncated(price * 100.0f); }

ShopGoodsInfo ShopGoodsInfo::fromRecord(const IDataXBase& record) {
  ShopGoodsInfo goods;
  record.GetInt(tags::kGoodsKey, goods.key);
  record.GetInt(tags::kGoodsId, goods.goodsId);
  goods.name = recordText(record, tags::kGoodsName);
  goods.flag = firstByte(record, tags::kGoodsFlag);
  record.GetInt(tags::kGoodsDiamonds, goods.diamonds);
  if (!record.GetFloat(tags::kGoodsPrice, goods.price)) goods.price = 0;
  int16_t value = 0;
  // Read through a 16-bit local because the item is a short while the field is an int.
  if (record.GetShort(tags::kGoodsValue, value)) goods.value = value;
  record.GetInt(tags::kGoodsNumber, goods.number);
  goods.orderText = recordText(record, tags::kGoodsOrderText);
  return goods;
}

}  // namespace gh

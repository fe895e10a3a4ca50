#pragma once
#include <cstdint>

namespace gh::tags {

// Record tags of the hall session's commands. Several are signed shorts on the other side
// (e.g. -189); they are the unsigned values these convert to.
constexpr uint16_t fromShort(int16_t tag) { return static_cast<uint16_t>(tag); }

constexpr uint16_t kNetProvider = 64937;
constexpr uint16_t kUserType = 65346;
constexpr uint16_t kGameId = 65237;
constexpr uint16_t kMac = fromShort(-189);         // 65347
constexpr uint16_t kImei = fromShort(-188);        // 65348
constexpr uint16_t kSimInfo = fromShort(-187);     // 65349
constexpr uint16_t kImsi = fromShort(-186);        // 65350
constexpr uint16_t kUserString = fromShort(-184);  // 65352

constexpr uint16_t kDiamonds = 65144;       // n74
constexpr uint16_t kCoinNumber = 64841;     // c82 and n75: diamonds spent
constexpr uint16_t kExchangeExtra = 64946;  // c82, always 0

// Goods list (s744): an array of records, one per goods.
constexpr uint16_t kGoodsList = 65337;
constexpr uint16_t kGoodsKey = 65128;
constexpr uint16_t kGoodsId = 65087;
constexpr uint16_t kGoodsName = fromShort(-448);  // 65088
constexpr uint16_t kGoodsFlag = 65089;
constexpr uint16_t kGoodsDiamonds = 65091;
constexpr uint16_t kGoodsPrice = 65092;
constexpr uint16_t kGoodsValue = 65097;
constexpr uint16_t kGoodsNumber = 63553;
constexpr uint16_t kGoodsOrderText = fromShort(-403);  // 65133

// Order request (c75).
constexpr uint16_t kPayType = 65104;
constexpr uint16_t kOrderGoodsId = 65128;
constexpr uint16_t kAmountA = 64875;
constexpr uint16_t kAmountB = 64877;
constexpr uint16_t kOrderValue = 65097;
constexpr uint16_t kOrderLast = 65334;

// Order answer (s75).
constexpr uint16_t kOrderResult = 65338;
constexpr uint16_t kOrderId = fromShort(-690);  // 64846
constexpr uint16_t kTextA = fromShort(-433);    // 65103
constexpr uint16_t kSerial = 64996;
constexpr uint16_t kTextC = fromShort(-594);  // 64942
constexpr uint16_t kTextD = fromShort(-593);  // 64943
constexpr uint16_t kTextB = fromShort(-660);  // 64876

}  // namespace gh::tags

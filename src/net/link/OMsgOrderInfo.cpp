/*
 * Decodes an order answer in two stages: the result item decides first, and only a 0 lets the
 * payment fields be read.
 */
#include "net/link/OMsgOrderInfo.h"

#include "net/IDataXBase.h"
#include "net/link/LinkTags.h"
#include "net/link/RecordText.h"
#include "platform/Log.h"

namespace gh {

bool OMsgOrderInfo::decode(PayInfo& payInfo, const IDataXBase& record) {
  int32_t result = -1;
  record.GetInt(tags::kOrderResult, result);
  log("###OMsgOrderInfo::decode-1");
  if (result != 0) return false;
  log("###OMsgOrderInfo::decode-2");
  // Clears what an earlier order may have left in a reused payInfo; a refused answer returns above
  // and leaves it untouched.
  payInfo = PayInfo();
  record.GetInt(tags::kPayType, payInfo.payType);
  record.GetInt(tags::kOrderGoodsId, payInfo.goodsId);
  payInfo.orderId = recordText(record, tags::kOrderId);
  payInfo.textA = recordText(record, tags::kTextA);
  record.GetInt64(tags::kSerial, payInfo.serial);
  payInfo.textC = recordText(record, tags::kTextC);
  payInfo.textD = recordText(record, tags::kTextD);
  payInfo.textB = recordText(record, tags::kTextB);
  return true;
}

}  // namespace gh

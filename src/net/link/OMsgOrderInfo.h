#pragma once
#include "net/link/PayInfo.h"

namespace gh {

class IDataXBase;

// Reads an order answer. True (payInfo filled; missing items leave 0 or empty text) only when the
// answer's result item is 0; a missing result reads as -1.
class OMsgOrderInfo {
 public:
  static bool decode(PayInfo& payInfo, const IDataXBase& record);
};

}  // namespace gh

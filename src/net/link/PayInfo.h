#pragma once
#include <cstdint>
#include <string>

namespace gh {

// The server's answer to an order request ("s75"): what the payment call needs.
struct PayInfo {
  int payType = 0;
  int goodsId = 0;
  std::string orderId;
  std::string textA;
  int64_t serial = 0;
  std::string textC;
  std::string textD;
  std::string textB;
};

}  // namespace gh

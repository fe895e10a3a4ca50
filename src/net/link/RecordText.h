#pragma once
#include <cstdint>
#include <string>

namespace gh {

class IDataXBase;

// The UTF-8 item under tag as text; empty when there is none.
std::string recordText(const IDataXBase& record, uint16_t tag);

}  // namespace gh

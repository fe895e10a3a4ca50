/*
 * Reads a text item in two calls, the first with a null buffer for its length, the second for its
 * bytes.
 */
#include "net/link/RecordText.h"

#include "net/IDataXBase.h"

namespace gh {

std::string recordText(const IDataXBase& record, uint16_t tag) {
  int n = 0;
  if (!record.GetUTF8String(tag, nullptr, n) || n <= 0) return {};
  std::string value(static_cast<size_t>(n), '\0');
  if (!record.GetUTF8String(tag, value.data(), n)) return {};
  value.resize(static_cast<size_t>(n));
  return value;
}

}  // namespace gh

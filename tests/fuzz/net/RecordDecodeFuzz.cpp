// Any bytes into XLDataX::DecodeFrom. What decodes must encode to EncodedLength bytes and decode again
// to the same bytes.
#include <cstdint>
#include <memory>
#include <vector>

#include "net/XLDataX.h"

namespace {
std::vector<uint8_t> encode(const gh::XLDataX& record) {
  std::vector<uint8_t> bytes(static_cast<size_t>(record.EncodedLength()));
  int n = static_cast<int>(bytes.size());
  // n goes in as the room in bytes and is compared afterwards, so EncodedLength and Encode must
  // agree exactly.
  record.Encode(bytes.data(), n);
  if (n != static_cast<int>(bytes.size())) __builtin_trap();
  return bytes;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  int n = static_cast<int>(size);
  std::unique_ptr<gh::XLDataX> record(gh::XLDataX::DecodeFrom(data, n));
  if (!record) return 0;
  // After decoding, n is the length the record took. It may be less than size.
  if (n < 6 || n > static_cast<int>(size)) __builtin_trap();
  std::vector<uint8_t> bytes = encode(*record);
  int m = static_cast<int>(bytes.size());
  std::unique_ptr<gh::XLDataX> again(gh::XLDataX::DecodeFrom(bytes.data(), m));
  // The two encodings are compared with each other, not with the input, which may carry bytes past
  // the record.
  if (!again || m != static_cast<int>(bytes.size()) || encode(*again) != bytes) __builtin_trap();
  return 0;
}

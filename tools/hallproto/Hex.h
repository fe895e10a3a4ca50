#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gh {

// Bytes as lower-case hex text, and back.
class Hex {
 public:
  static std::string encode(const uint8_t* bytes, size_t n);
  static std::string encode(const std::vector<uint8_t>& bytes) { return encode(bytes.data(), bytes.size()); }
  // Hex digits of either case; white space between them is ignored. False for anything else or an
  // odd number of digits.
  static bool decode(std::string_view text, std::vector<uint8_t>& bytes);
};

}  // namespace gh

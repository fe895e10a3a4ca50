/*
 * Turns bytes into two hex digits each, high half first, and reads such text back digit by digit.
 */
#include "Hex.h"

#include <cctype>

namespace gh {

namespace {
int digitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::string Hex::encode(const uint8_t* bytes, size_t n) {
  static const char digits[] = "0123456789abcdef";
  std::string text;
  text.reserve(2 * n);
  for (size_t i = 0; i < n; ++i) {
    text += digits[bytes[i] >> 4];
    text += digits[bytes[i] & 15];
  }
  return text;
}

bool Hex::decode(std::string_view text, std::vector<uint8_t>& bytes) {
  bytes.clear();
  // The first digit of a pair waits here; -1 means none is waiting, so a leftover at the end shows
  // an odd count.
  int high = -1;
  for (char c : text) {
    if (std::isspace(static_cast<unsigned char>(c))) continue;
    int value = digitValue(c);
    if (value < 0) return false;
    if (high < 0) {
      high = value;
    } else {
      // For "4f", 4 << 4 | 15 gives 79.
      bytes.push_back(static_cast<uint8_t>(high << 4 | value));
      high = -1;
    }
  }
  return high < 0;
}

}  // namespace gh

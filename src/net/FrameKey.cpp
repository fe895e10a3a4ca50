/*
 * Produces the key that enciphers one frame. fromSettings() reads the stored hex text and has
 * parse() turn it into four bytes; derive() packs these with the header fields and hashes the
 * block with MD5. Both ends must pack identical values, or their keys differ.
 */
#include "net/FrameKey.h"

#include "net/MD5.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"

namespace gh {

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Lowest byte first, unlike the frame header: 10 in two bytes gives 0A 00.
void putLittleEndian(uint8_t* out, uint32_t value, int size) {
  for (int i = 0; i < size; ++i) out[i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

std::optional<FrameKey::Constant> FrameKey::parse(std::string_view hex8) {
  if (hex8.size() != 8) return std::nullopt;
  Constant constant{};
  for (size_t i = 0; i < constant.size(); ++i) {
    int high = hexDigit(hex8[2 * i]), low = hexDigit(hex8[2 * i + 1]);
    // The -1 of a bad digit must be caught before the digits are combined; "1f" gives 1 << 4 | 15
    // = 31.
    if (high < 0 || low < 0) return std::nullopt;
    constant[i] = static_cast<uint8_t>(high << 4 | low);
  }
  return constant;
}

std::optional<FrameKey::Constant> FrameKey::fromSettings(const SettingsStore& store) {
  std::optional<Constant> constant = parse(store.getString(kSettingKey, kDefaultConstant));
  if (!constant)
    log("FrameKey: the setting %s is not 8 hex digits; enciphered frames are refused", kSettingKey);
  return constant;
}

void FrameKey::derive(const Constant& constant, int16_t protocolVersion, int32_t appVersion,
                      uint8_t cipherFlag, int32_t plainLength, uint8_t key16[16]) {
  // 4 + 2 + 4 + 1 + 4 = 15 bytes, without gaps.
  uint8_t input[15];
  for (size_t i = 0; i < constant.size(); ++i) input[i] = constant[i];
  putLittleEndian(input + 4, static_cast<uint16_t>(protocolVersion), 2);
  putLittleEndian(input + 6, static_cast<uint32_t>(appVersion), 4);
  input[10] = cipherFlag;
  putLittleEndian(input + 11, static_cast<uint32_t>(plainLength), 4);
  MD5 md5;
  md5.update(input, sizeof input);
  md5.digest(key16);
}

}  // namespace gh

#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace gh {

class SettingsStore;

// The per-frame cipher key: the MD5 digest of the 4-byte constant shared with the hall server,
// then the header's protocol version (2 bytes), app version (4), cipher flag (1) and plain length
// (4), each least significant byte first.
//
// The constant is kept in the settings store under kSettingKey as 8 hex digits, whose bytes enter
// the digest in the order written; it is read whenever a key is derived and is never logged.
class FrameKey {
 public:
  using Constant = std::array<uint8_t, 4>;
  static constexpr const char* kSettingKey = "hall_frame_key";
  static constexpr const char* kDefaultConstant = "5a3c9e17";

  // 8 hex digits (either case) to 4 bytes; nothing for any other text.
  static std::optional<Constant> parse(std::string_view hex8);
  // The constant held by the store (the default when the key was never written); nothing, with a
  // log line that does not show the value, when the stored text is not 8 hex digits.
  static std::optional<Constant> fromSettings(const SettingsStore& store);

  static void derive(const Constant& constant, int16_t protocolVersion, int32_t appVersion,
                     uint8_t cipherFlag, int32_t plainLength, uint8_t key16[16]);
};

}  // namespace gh

#pragma once
#include <cstdint>

namespace gh {

// The TEA block cipher (64-bit block, 128-bit key, delta 9E3779B9).
//
// With network order the block and key words are read and written most significant byte first
// (as in the published test vectors); without it, least significant byte first, which is what the
// hall-server frames use.
class TEA {
 public:
  static constexpr uint32_t kDelta = 0x9E3779B9u;

  // A null key means sixteen zero bytes.
  TEA(const uint8_t* key16, int rounds, bool networkOrder);
  TEA(const TEA&) = default;
  TEA& operator=(const TEA&) = default;

  // in and out may be the same block.
  void encrypt(const uint8_t* in, uint8_t* out) const;
  void decrypt(const uint8_t* in, uint8_t* out) const;
  // count blocks, each on its own (in and out may be the same area). Several blocks go through the
  // rounds side by side, so the processor overlaps their otherwise serial rounds.
  void encrypt_blocks(const uint8_t* in, uint8_t* out, int count) const;
  void decrypt_blocks(const uint8_t* in, uint8_t* out, int count) const;

 private:
  template <int Lanes>
  void encryptLanes(const uint8_t* in, uint8_t* out) const;
  template <int Lanes>
  void decryptLanes(const uint8_t* in, uint8_t* out) const;

  int rounds_;
  bool networkOrder_;
  uint32_t key_[4];  // the 16 key bytes as the cipher's four words
};

}  // namespace gh

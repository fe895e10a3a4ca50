#pragma once
#include <cstdint>

#include "net/TEA.h"

namespace gh {

// TEA over whole buffers, block by block in place order. Frames use 32 rounds, network order false.
class mytea {
 public:
  static constexpr uint8_t kFiller = '6';

  mytea(const uint8_t* key16, int rounds, bool networkOrder);

  // Enciphers n bytes into out (which may be in). A last block shorter than 8 bytes is filled up
  // with '6' first. Returns the bytes written (n rounded up to a multiple of 8); -2 when room is
  // less than that, or for a negative n or missing pointers.
  int encrypt_buf(const uint8_t* in, int n, uint8_t* out, int room) const;
  // Deciphers n bytes into out (which may be in); filler bytes are left in place. Returns n; -1 when
  // n is not a multiple of 8, room < n, n is negative or a pointer is missing.
  int decrypt_buf(const uint8_t* in, int n, uint8_t* out, int room) const;

 private:
  TEA tea_;
};

}  // namespace gh

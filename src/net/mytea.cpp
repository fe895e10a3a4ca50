/*
 * Splits buffers into 8-byte blocks for TEA, refusing bad sizes or pointers before writing
 * anything.
 */
#include "net/mytea.h"

#include <cstring>

namespace gh {

mytea::mytea(const uint8_t* key16, int rounds, bool networkOrder) : tea_(key16, rounds, networkOrder) {}

int mytea::encrypt_buf(const uint8_t* in, int n, uint8_t* out, int room) const {
  if (n < 0 || (n > 0 && (!in || !out))) return -2;
  // Worked out in 64 bits so that adding 7 cannot overflow near INT_MAX; 13 bytes give 16.
  int64_t padded = (static_cast<int64_t>(n) + 7) / 8 * 8;
  if (room < padded) return -2;
  int whole = n / 8 * 8;
  tea_.encrypt_blocks(in, out, whole / 8);
  if (whole < n) {
    // A separate block, because in has fewer than 8 bytes left to read.
    uint8_t last[8];
    std::memset(last, kFiller, sizeof last);
    std::memcpy(last, in + whole, static_cast<size_t>(n - whole));
    tea_.encrypt(last, out + whole);
  }
  return static_cast<int>(padded);
}

int mytea::decrypt_buf(const uint8_t* in, int n, uint8_t* out, int room) const {
  if (n < 0 || n % 8 != 0 || room < n || (n > 0 && (!in || !out))) return -1;
  tea_.decrypt_blocks(in, out, n / 8);
  return n;
}

}  // namespace gh

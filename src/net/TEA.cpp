#include "net/TEA.h"

#include <cstring>

namespace gh {

TEA::TEA(const uint8_t* key16, int rounds, bool networkOrder)
    : rounds_(rounds > 0 ? rounds : 0), networkOrder_(networkOrder) {
  uint8_t key[16] = {};
  if (key16) std::memcpy(key, key16, sizeof key);
  for (int i = 0; i < 4; ++i) key_[i] = load(key + 4 * i);
}

uint32_t TEA::load(const uint8_t* p) const {
  uint32_t word;
  std::memcpy(&word, p, 4);
  // The words are little-endian in memory on every machine we build for.
  return networkOrder_ ? __builtin_bswap32(word) : word;
}

void TEA::store(uint32_t word, uint8_t* p) const {
  if (networkOrder_) word = __builtin_bswap32(word);
  std::memcpy(p, &word, 4);
}

void TEA::encrypt(const uint8_t* in, uint8_t* out) const {
  uint32_t y = load(in), z = load(in + 4), sum = 0;
  const uint32_t k0 = key_[0], k1 = key_[1], k2 = key_[2], k3 = key_[3];
  for (int i = 0; i < rounds_; ++i) {
    sum += kDelta;
    y += ((z << 4) + k0) ^ (z + sum) ^ ((z >> 5) + k1);
    z += ((y << 4) + k2) ^ (y + sum) ^ ((y >> 5) + k3);
  }
  store(y, out);
  store(z, out + 4);
}

void TEA::decrypt(const uint8_t* in, uint8_t* out) const {
  uint32_t y = load(in), z = load(in + 4);
  uint32_t sum = kDelta * static_cast<uint32_t>(rounds_);
  const uint32_t k0 = key_[0], k1 = key_[1], k2 = key_[2], k3 = key_[3];
  for (int i = 0; i < rounds_; ++i) {
    z -= ((y << 4) + k2) ^ (y + sum) ^ ((y >> 5) + k3);
    y -= ((z << 4) + k0) ^ (z + sum) ^ ((z >> 5) + k1);
    sum -= kDelta;
  }
  store(y, out);
  store(z, out + 4);
}

}  // namespace gh

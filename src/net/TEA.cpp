/*
 * Encrypts and decrypts 8-byte blocks with four key words that the constructor loads once. Single
 * blocks and runs of blocks share the same templated round code, which carries Lanes blocks
 * through each round together; the lanes never mix, so the width affects speed and not results.
 * The block methods go through inGroups, which hands over full groups first and then a padded
 * remainder. The cipher methods are const and keep nothing between calls.
 */
#include "net/TEA.h"

#include <cstring>

namespace gh {

namespace {

// The words are little-endian in memory on every machine we build for.
inline uint32_t load(const uint8_t* p, bool networkOrder) {
  // Going through memcpy lets p have any alignment.
  uint32_t word;
  std::memcpy(&word, p, 4);
  return networkOrder ? __builtin_bswap32(word) : word;
}

inline void store(uint32_t word, uint8_t* p, bool networkOrder) {
  if (networkOrder) word = __builtin_bswap32(word);
  std::memcpy(p, &word, 4);
}

constexpr int kLanes = 16;

}  // namespace

// A negative round count is held as 0, and with 0 rounds blocks come out unchanged.
TEA::TEA(const uint8_t* key16, int rounds, bool networkOrder)
    : rounds_(rounds > 0 ? rounds : 0), networkOrder_(networkOrder) {
  uint8_t key[16] = {};
  if (key16) std::memcpy(key, key16, sizeof key);
  for (int i = 0; i < 4; ++i) key_[i] = load(key + 4 * i, networkOrder_);
}

template <int Lanes>
void TEA::encryptLanes(const uint8_t* in, uint8_t* out) const {
  uint32_t y[Lanes], z[Lanes];
  for (int l = 0; l < Lanes; ++l) {
    // All words are read before the first one is stored, which is what lets in and out be the same
    // area.
    y[l] = load(in + 8 * l, networkOrder_);
    z[l] = load(in + 8 * l + 4, networkOrder_);
  }
  const uint32_t k0 = key_[0], k1 = key_[1], k2 = key_[2], k3 = key_[3];
  uint32_t sum = 0;
  for (int i = 0; i < rounds_; ++i) {
    sum += kDelta;
    // The z step below uses the y values just computed here, so the two loops cannot be swapped.
    for (int l = 0; l < Lanes; ++l) y[l] += ((z[l] << 4) + k0) ^ (z[l] + sum) ^ ((z[l] >> 5) + k1);
    for (int l = 0; l < Lanes; ++l) z[l] += ((y[l] << 4) + k2) ^ (y[l] + sum) ^ ((y[l] >> 5) + k3);
  }
  for (int l = 0; l < Lanes; ++l) {
    store(y[l], out + 8 * l, networkOrder_);
    store(z[l], out + 8 * l + 4, networkOrder_);
  }
}

template <int Lanes>
void TEA::decryptLanes(const uint8_t* in, uint8_t* out) const {
  uint32_t y[Lanes], z[Lanes];
  for (int l = 0; l < Lanes; ++l) {
    y[l] = load(in + 8 * l, networkOrder_);
    z[l] = load(in + 8 * l + 4, networkOrder_);
  }
  const uint32_t k0 = key_[0], k1 = key_[1], k2 = key_[2], k3 = key_[3];
  // Decryption starts from the sum that encryption ended with, modulo 2^32: for 16 rounds that is
  // E3779B90.
  uint32_t sum = kDelta * static_cast<uint32_t>(rounds_);
  for (int i = 0; i < rounds_; ++i) {
    // Undoes the z step first because it was applied last, while y still holds the value it used.
    for (int l = 0; l < Lanes; ++l) z[l] -= ((y[l] << 4) + k2) ^ (y[l] + sum) ^ ((y[l] >> 5) + k3);
    for (int l = 0; l < Lanes; ++l) y[l] -= ((z[l] << 4) + k0) ^ (z[l] + sum) ^ ((z[l] >> 5) + k1);
    sum -= kDelta;
  }
  for (int l = 0; l < Lanes; ++l) {
    store(y[l], out + 8 * l, networkOrder_);
    store(z[l], out + 8 * l + 4, networkOrder_);
  }
}

void TEA::encrypt(const uint8_t* in, uint8_t* out) const { encryptLanes<1>(in, out); }

void TEA::decrypt(const uint8_t* in, uint8_t* out) const { decryptLanes<1>(in, out); }

// Whole groups of kLanes blocks, then the rest as one group of the smallest width that holds it,
// so that n blocks cost about n / kLanes rounds of latency.
template <typename Full, typename Tail>
void inGroups(const uint8_t* in, uint8_t* out, int count, Full full, Tail tail) {
  int i = 0;
  for (; i + kLanes <= count; i += kLanes) full(in + 8 * i, out + 8 * i);
  int rest = count - i;
  if (rest == 0) return;
  uint8_t scratch[8 * kLanes] = {};
  // The remainder runs in a copy, so a width above rest never touches memory past the caller's
  // blocks. With rest 3, four lanes run and the fourth result is dropped.
  std::memcpy(scratch, in + 8 * i, static_cast<size_t>(8 * rest));
  tail(scratch, rest);
  std::memcpy(out + 8 * i, scratch, static_cast<size_t>(8 * rest));
}

void TEA::encrypt_blocks(const uint8_t* in, uint8_t* out, int count) const {
  // For 37 blocks, two groups of 16 run in place and the remaining 5 take the 8-lane branch.
  inGroups(
      in, out, count, [this](const uint8_t* from, uint8_t* to) { encryptLanes<kLanes>(from, to); },
      [this](uint8_t* blocks, int rest) {
        if (rest == 1)
          encryptLanes<1>(blocks, blocks);
        else if (rest == 2)
          encryptLanes<2>(blocks, blocks);
        else if (rest <= 4)
          encryptLanes<4>(blocks, blocks);
        else if (rest <= 8)
          encryptLanes<8>(blocks, blocks);
        else
          encryptLanes<kLanes>(blocks, blocks);
      });
}

void TEA::decrypt_blocks(const uint8_t* in, uint8_t* out, int count) const {
  inGroups(
      in, out, count, [this](const uint8_t* from, uint8_t* to) { decryptLanes<kLanes>(from, to); },
      [this](uint8_t* blocks, int rest) {
        if (rest == 1)
          decryptLanes<1>(blocks, blocks);
        else if (rest == 2)
          decryptLanes<2>(blocks, blocks);
        else if (rest <= 4)
          decryptLanes<4>(blocks, blocks);
        else if (rest <= 8)
          decryptLanes<8>(blocks, blocks);
        else
          decryptLanes<kLanes>(blocks, blocks);
      });
}

}  // namespace gh

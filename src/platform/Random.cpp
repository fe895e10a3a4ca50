/*
 * Advances one 48-bit state per draw and derives integers or fractions from it, so equal seeds and
 * equal call orders give equal results.
 */
#include "platform/Random.h"

namespace gh {
namespace {
constexpr uint64_t kMultiplier = 0x5DEECE66DULL;
constexpr uint64_t kIncrement = 0xB;
constexpr uint64_t kMask = (1ULL << 48) - 1;
}  // namespace

Random& Random::instance() {
  static Random random;
  return random;
}

void Random::seed(long seed) {
  state_ = ((static_cast<uint64_t>(static_cast<uint32_t>(seed)) << 16) | 0x330EULL) & kMask;
}

void Random::step() { state_ = (kMultiplier * state_ + kIncrement) & kMask; }

long Random::next() {
  step();
  return static_cast<long>(state_ >> 17);
}

double Random::nextDouble() {
  step();
  return static_cast<double>(state_) / static_cast<double>(1ULL << 48);
}

int Random::uniformInt(int low, int high) {
  if (high <= low) return low;
  const int64_t span = static_cast<int64_t>(high) - low + 1;
  // The span is 64-bit so that the full int range fits. For 1 to 6, a draw of 0.5 gives 1 + 3 = 4.
  return static_cast<int>(low + static_cast<int64_t>(nextDouble() * static_cast<double>(span)));
}

}  // namespace gh

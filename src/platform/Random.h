#pragma once
#include <cstdint>

namespace gh {

// The 48-bit linear congruential generator of the C library's lrand48 family:
// X(n+1) = (0x5DEECE66D * X(n) + 0xB) mod 2^48, seeded as (seed << 16) | 0x330E.
// One process-wide instance is the uniform source of every game; --seed fixes it.
class Random {
 public:
  static Random& instance();

  explicit Random(long seed = 0) { this->seed(seed); }
  void seed(long seed);
  // Like lrand48: a non-negative value in [0, 2^31).
  long next();
  // Like drand48: uniform in [0, 1).
  double nextDouble();
  // Uniform integer in [low, high] (both included); low when high < low.
  int uniformInt(int low, int high);

  uint64_t state() const { return state_; }

 private:
  void step();
  uint64_t state_ = 0;
};

}  // namespace gh

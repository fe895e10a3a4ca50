#pragma once
#include <nettle/md5.h>

#include <cstddef>
#include <cstdint>

namespace gh {

// The RFC 1321 digest, over Nettle.
class MD5 {
 public:
  static constexpr size_t kDigestSize = 16;

  MD5();
  void update(const void* data, size_t n);
  // Writes the 16-byte digest of everything given so far and starts over.
  void digest(uint8_t out[kDigestSize]);

 private:
  md5_ctx ctx_;
};

}  // namespace gh

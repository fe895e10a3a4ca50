/*
 * Wraps one Nettle MD5 context: constructed ready, fed by update, finished by digest.
 */
#include "net/MD5.h"

namespace gh {

MD5::MD5() { md5_init(&ctx_); }

void MD5::update(const void* data, size_t n) { md5_update(&ctx_, n, static_cast<const uint8_t*>(data)); }

void MD5::digest(uint8_t out[kDigestSize]) { md5_digest(&ctx_, kDigestSize, out); }

}  // namespace gh

/*
 * Moves integers, strings and raw bytes between a caller's memory and host values at one cursor,
 * offset_, which puts and gets share. Integers pass through a pair of templates that swap the byte
 * order, and a string is an integer put or get followed by its bytes. Room is checked before
 * memory is touched, and the cursor moves only past what was really copied or skipped.
 */
#include "net/FixedBuffer.h"

#include <cstring>

namespace gh {

// A null area or a negative capacity becomes capacity 0, so the room checks alone keep data_ from
// being dereferenced.
FixedBuffer::FixedBuffer(uint8_t* data, int capacity)
    : data_(data), capacity_(data && capacity > 0 ? capacity : 0), readOnly_(false) {}

// The const_cast only lets both kinds of buffer share data_; readOnly_ is what stops writes, in
// canWrite(), put_string() and writable_cursor().
FixedBuffer::FixedBuffer(const uint8_t* data, int capacity)
    : data_(const_cast<uint8_t*>(data)), capacity_(data && capacity > 0 ? capacity : 0), readOnly_(true) {}

bool FixedBuffer::set_offset(int o) {
  if (o < 0 || o >= capacity_) return false;
  offset_ = o;
  return true;
}

bool FixedBuffer::skip(int n) {
  // Summed in 64 bits, because offset 10 plus an n of INT_MAX would overflow an int.
  int64_t target = static_cast<int64_t>(offset_) + n;
  if (target < 0 || target > capacity_) return false;
  offset_ = static_cast<int>(target);
  return true;
}

bool FixedBuffer::putRaw(const void* bytes, int n) {
  if (!canWrite(n)) return false;
  if (n > 0) std::memcpy(data_ + offset_, bytes, static_cast<size_t>(n));
  offset_ += n;
  return true;
}

namespace {

// The value's bytes, most significant first, from the host's little-endian order.
template <typename T>
T bigEndian(T value) {
  // Swapping is its own inverse, so puts and gets both use it: 0x1234 becomes 0x3412, which a
  // little-endian host stores as 12 34. A single byte falls through unchanged.
  if constexpr (sizeof(T) == 2) return __builtin_bswap16(value);
  if constexpr (sizeof(T) == 4) return __builtin_bswap32(value);
  if constexpr (sizeof(T) == 8) return __builtin_bswap64(value);
  return value;
}

}  // namespace

template <typename T>
bool FixedBuffer::putBigEndian(T value) {
  if (!canWrite(sizeof(T))) return false;
  value = bigEndian(value);
  std::memcpy(data_ + offset_, &value, sizeof(T));
  offset_ += static_cast<int>(sizeof(T));
  return true;
}

template <typename T>
T FixedBuffer::getBigEndian() {
  // The 0 returned here looks like a stored 0; a caller that must tell them apart checks
  // remain_len() first, as get_string() does.
  if (static_cast<int>(sizeof(T)) > remain_len()) return 0;
  T value;
  std::memcpy(&value, data_ + offset_, sizeof(T));
  offset_ += static_cast<int>(sizeof(T));
  return bigEndian(value);
}

bool FixedBuffer::put_byte(uint8_t b) { return putBigEndian(b); }
bool FixedBuffer::put_short(int16_t s) { return putBigEndian(static_cast<uint16_t>(s)); }
bool FixedBuffer::put_int(int32_t i) { return putBigEndian(static_cast<uint32_t>(i)); }
bool FixedBuffer::put_int64(int64_t v) { return putBigEndian(static_cast<uint64_t>(v)); }

bool FixedBuffer::put_string(const char* text, int n) {
  if (n == -1) n = text ? static_cast<int>(std::strlen(text)) : 0;
  if (n < 0 || (n > 0 && !text)) return false;
  // Length field and text are checked together, so a refused string leaves no stray length behind.
  // With 10 bytes left, n may be at most 6; subtracting 4 here avoids the overflow that n + 4
  // could cause.
  if (readOnly_ || n > remain_len() - 4) return false;
  put_int(n);
  return putRaw(text, n);
}

bool FixedBuffer::put_string(const std::string& text) {
  // Without this, a size of 4294967295 would turn into -1 and be taken as a request for strlen.
  if (text.size() > static_cast<size_t>(INT32_MAX)) return false;
  return put_string(text.data(), static_cast<int>(text.size()));
}

// This writes a length field too, so get_string() is its counterpart; get_bytes() expects none.
bool FixedBuffer::put_bytes(const void* bytes, int n) {
  return put_string(static_cast<const char*>(bytes), n);
}

uint8_t FixedBuffer::get_byte() { return getBigEndian<uint8_t>(); }
int16_t FixedBuffer::get_short() { return static_cast<int16_t>(getBigEndian<uint16_t>()); }
int32_t FixedBuffer::get_int() { return static_cast<int32_t>(getBigEndian<uint32_t>()); }
int64_t FixedBuffer::get_int64() { return static_cast<int64_t>(getBigEndian<uint64_t>()); }

std::string FixedBuffer::get_string() {
  if (remain_len() < 4) return std::string();
  int32_t n = get_int();
  if (n <= 0 || n > remain_len()) return std::string();
  std::string text(reinterpret_cast<const char*>(data_ + offset_), static_cast<size_t>(n));
  offset_ += n;
  return text;
}

bool FixedBuffer::get_bytes(void* dst, int n) {
  if (n < 0 || n > remain_len() || (n > 0 && !dst)) return false;
  if (n > 0) std::memcpy(dst, data_ + offset_, static_cast<size_t>(n));
  offset_ += n;
  return true;
}

}  // namespace gh

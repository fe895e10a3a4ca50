#include "net/FixedBuffer.h"

#include <cstring>

namespace gh {

FixedBuffer::FixedBuffer(uint8_t* data, int capacity)
    : data_(data), capacity_(data && capacity > 0 ? capacity : 0), readOnly_(false) {}

FixedBuffer::FixedBuffer(const uint8_t* data, int capacity)
    : data_(const_cast<uint8_t*>(data)), capacity_(data && capacity > 0 ? capacity : 0), readOnly_(true) {}

bool FixedBuffer::set_offset(int o) {
  if (o < 0 || o >= capacity_) return false;
  offset_ = o;
  return true;
}

bool FixedBuffer::skip(int n) {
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

bool FixedBuffer::putBigEndian(uint64_t value, int size) {
  if (!canWrite(size)) return false;
  for (int i = size - 1; i >= 0; --i) {
    data_[offset_ + i] = static_cast<uint8_t>(value);
    value >>= 8;
  }
  offset_ += size;
  return true;
}

uint64_t FixedBuffer::getBigEndian(int size) {
  if (size > remain_len()) return 0;
  uint64_t value = 0;
  for (int i = 0; i < size; ++i) value = (value << 8) | data_[offset_ + i];
  offset_ += size;
  return value;
}

bool FixedBuffer::put_byte(uint8_t b) { return putBigEndian(b, 1); }
bool FixedBuffer::put_short(int16_t s) { return putBigEndian(static_cast<uint16_t>(s), 2); }
bool FixedBuffer::put_int(int32_t i) { return putBigEndian(static_cast<uint32_t>(i), 4); }
bool FixedBuffer::put_int64(int64_t v) { return putBigEndian(static_cast<uint64_t>(v), 8); }

bool FixedBuffer::put_string(const char* text, int n) {
  if (n == -1) n = text ? static_cast<int>(std::strlen(text)) : 0;
  if (n < 0 || (n > 0 && !text)) return false;
  if (readOnly_ || n > remain_len() - 4) return false;
  put_int(n);
  return putRaw(text, n);
}

bool FixedBuffer::put_string(const std::string& text) {
  if (text.size() > static_cast<size_t>(INT32_MAX)) return false;
  return put_string(text.data(), static_cast<int>(text.size()));
}

bool FixedBuffer::put_bytes(const void* bytes, int n) { return put_string(static_cast<const char*>(bytes), n); }

uint8_t FixedBuffer::get_byte() { return static_cast<uint8_t>(getBigEndian(1)); }
int16_t FixedBuffer::get_short() { return static_cast<int16_t>(getBigEndian(2)); }
int32_t FixedBuffer::get_int() { return static_cast<int32_t>(getBigEndian(4)); }
int64_t FixedBuffer::get_int64() { return static_cast<int64_t>(getBigEndian(8)); }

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

#pragma once
#include <cstdint>
#include <string>

namespace gh {

// A cursor over a caller-owned byte area, through which every protocol value is written and read.
//
// Integers are big-endian two's complement; a string or byte run is a 4-byte length n followed by
// the n bytes (no terminator). Every operation checks the room first: a put that does not fit
// returns false, a get that does not fit returns 0 (or an empty string), and the cursor stays where
// it was, except that get_string always consumes a length field it could read. Nothing allocates,
// throws or logs.
//
// A buffer made over const bytes reads only: its puts return false.
class FixedBuffer {
 public:
  FixedBuffer(uint8_t* data, int capacity);
  FixedBuffer(const uint8_t* data, int capacity);

  int capacity() const { return capacity_; }
  int offset() const { return offset_; }
  int remain_len() const { return capacity_ - offset_; }
  // The byte at the cursor (for handing the rest of the area to a nested decoder or encoder).
  const uint8_t* cursor() const { return data_ + offset_; }
  uint8_t* writable_cursor() { return readOnly_ ? nullptr : data_ + offset_; }

  // Accepted for 0 <= o < capacity only (the capacity itself is refused).
  bool set_offset(int o);
  // Moves by n (may be negative) when the new offset stays within 0 ... capacity.
  bool skip(int n);

  bool put_byte(uint8_t b);
  bool put_short(int16_t s);
  bool put_int(int32_t i);
  bool put_int64(int64_t v);
  // Writes the length n, then n bytes of text. n == -1 takes strlen(text) (0 for a null text);
  // any other negative n, or a null text with n > 0, is refused.
  bool put_string(const char* text, int n);
  bool put_string(const std::string& text);
  bool put_bytes(const void* bytes, int n);

  uint8_t get_byte();
  int16_t get_short();
  int32_t get_int();
  int64_t get_int64();
  // Reads a length field and that many bytes. Fewer than 4 bytes left: empty, cursor unchanged.
  // A length <= 0 or beyond the bytes left: empty, cursor after the length field.
  std::string get_string();
  // Copies the next n bytes (no length field); false for n < 0 or more than the bytes left.
  bool get_bytes(void* dst, int n);

 private:
  bool canWrite(int n) const { return !readOnly_ && n >= 0 && n <= remain_len(); }
  bool putRaw(const void* bytes, int n);
  template <typename T>
  T getBigEndian();
  template <typename T>
  bool putBigEndian(T value);

  uint8_t* data_;
  int capacity_;
  int offset_ = 0;
  bool readOnly_;
};

}  // namespace gh

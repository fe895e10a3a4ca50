#pragma once
#include <cstdint>

namespace gh {

// A tagged data record: items named by an unsigned 16-bit tag, each holding one value of one kind.
//
// Kind codes (also the wire codes): 1 short, 2 int, 3 int64, 4 byte run, 5 wide string (4-byte
// characters), 6 nested record, 7 int array, 8 array of records, 9 UTF-8 string, 10 float,
// 11 int64 array.
//
// Puts return true when the item was added; a false leaves the record unchanged. A tag occurs at
// most once: the first value always wins. Counts and lengths are refused above 65 535 (a negative
// one taken as unsigned is refused too). A record given to PutDataX / PutDataXArray(Element) with
// take == true belongs to this record once the put succeeds; when the put fails the caller still
// owns it. With take == false the record stores a Clone().
//
// Gets return true on success and leave the out-value as it was on failure (GetFloat sets 0.0
// first). Gets that hand out a record return a new copy owned by the caller.
//
// Signed-short tags (e.g. -189) are the unsigned values they convert to (65347).
class IDataXBase {
 public:
  enum Kind : uint8_t {
    kShort = 1,
    kInt = 2,
    kInt64 = 3,
    kBytes = 4,
    kWString = 5,
    kDataX = 6,
    kIntArray = 7,
    kDataXArray = 8,
    kUTF8String = 9,
    kFloat = 10,
    kInt64Array = 11,
  };
  static constexpr int kMaxCount = 65535;

  virtual ~IDataXBase() = default;

  // The number of bytes Encode writes.
  virtual int EncodedLength() const = 0;
  // In: n is the room at area. Out: n is the number of bytes written. Returns false when the record
  // does not fit (n = 0 then), and also when it fills the area exactly: the bytes are complete in
  // that case, so callers that size the area by EncodedLength go by n, not by the result.
  virtual bool Encode(uint8_t* area, int& n) const = 0;
  // Adds the items of the record at bytes to this one. In: n is the bytes available. Out on
  // success: n = 6 + body length. False (n unchanged) for fewer than 6 bytes, a wrong marker, a
  // body length that is negative or beyond the bytes given, or a kind code outside 1-11.
  virtual bool Decode(const uint8_t* bytes, int& n) = 0;
  virtual IDataXBase* Clone() const = 0;
  virtual void Clear() = 0;

  virtual bool PutShort(uint16_t tag, int16_t value) = 0;
  virtual bool PutInt(uint16_t tag, int32_t value) = 0;
  virtual bool PutInt64(uint16_t tag, int64_t value) = 0;
  virtual bool PutBytes(uint16_t tag, const uint8_t* bytes, int n) = 0;
  virtual bool PutWString(uint16_t tag, const char32_t* chars, int n) = 0;
  virtual bool PutDataX(uint16_t tag, IDataXBase* record, bool take) = 0;
  virtual bool PutIntArray(uint16_t tag, const int32_t* values, int n) = 0;
  // On an existing array of records: replaces the element at 0 <= index < count, else appends.
  virtual bool PutDataXArrayElement(uint16_t tag, int index, IDataXBase* record, bool take) = 0;
  virtual bool PutUTF8String(uint16_t tag, const char* bytes, int n) = 0;
  virtual bool PutFloat(uint16_t tag, float value) = 0;
  virtual bool PutInt64Array(uint16_t tag, const int64_t* values, int n) = 0;

  // GetShort and GetInt accept a short or an int item; GetShort keeps the low 16 bits.
  virtual bool GetShort(uint16_t tag, int16_t& value) const = 0;
  virtual bool GetInt(uint16_t tag, int32_t& value) const = 0;
  virtual bool GetInt64(uint16_t tag, int64_t& value) const = 0;
  // With dst null: n = the length (bytes, or characters for GetWString). With dst given: copies the
  // value when n (the room at dst) is at least the length, sets n to it; false when it is not.
  virtual bool GetBytes(uint16_t tag, uint8_t* dst, int& n) const = 0;
  virtual bool GetWString(uint16_t tag, char32_t* dst, int& n) const = 0;
  virtual bool GetDataX(uint16_t tag, IDataXBase** record) const = 0;
  virtual bool GetIntArraySize(uint16_t tag, int& n) const = 0;
  virtual bool GetIntArrayElement(uint16_t tag, int index, int32_t& value) const = 0;
  virtual bool GetDataXArraySize(uint16_t tag, int& n) const = 0;
  virtual bool GetDataXArrayElement(uint16_t tag, int index, IDataXBase** record) const = 0;
  virtual bool GetUTF8String(uint16_t tag, char* dst, int& n) const = 0;
  virtual bool GetFloat(uint16_t tag, float& value) const = 0;
  virtual bool GetInt64ArraySize(uint16_t tag, int& n) const = 0;
  virtual bool GetInt64ArrayElement(uint16_t tag, int index, int64_t& value) const = 0;

  virtual bool PutDataXArray(uint16_t tag, IDataXBase* const* records, int n, bool take) = 0;
};

}  // namespace gh

#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "net/IDataXBase.h"

namespace gh {

class FixedBuffer;

// The tagged data record of the hall-server protocol.
//
// Wire form (big-endian): the marker 38 5A, the body length L (4 bytes), then the items in
// ascending tag order, each as tag (2 bytes), kind code (1 byte) and the value: short 2 bytes;
// int 4; int64 8; byte run and UTF-8 string: length n then n bytes; wide string: count n then
// n characters of 4 bytes each, least significant byte first; nested record: a whole record;
// int array: count then ints; array of records: count then whole records; float: the IEEE single
// least significant byte first; int64 array: count n then n big-endian int64s.
//
// No command carries an int64 array; we write it in the form above (the same shape as an int
// array) so that records holding one still decode, and accept it when decoding.
//
// Decoding treats its input as untrusted and never allocates more than the bytes present:
// - a byte run or string whose length is <= 0 or beyond the bytes left is added empty, and
//   decoding goes on after its length field; one above 65 535 is skipped without an item;
// - an array with a negative count adds no item; one above 65 535 is read past without an item;
// - an array, nested record or record element that runs past the body adds no item, and the rest
//   of that body is not read (the enclosing decode still succeeds with what it has);
// - records nested deeper than kMaxDepth do not decode (their item is left out as above);
// - a fixed-size value cut short reads as 0; trailing bytes of 4 or fewer are ignored;
// - a repeated tag keeps its first value and decoding goes on.
class XLDataX : public IDataXBase {
 public:
  static constexpr int16_t kMarker = 14426;  // 38 5A
  static constexpr int kHeaderLength = 6;
  static constexpr int kMaxDepth = 64;

  XLDataX() = default;
  ~XLDataX() override;
  XLDataX(const XLDataX&) = delete;
  XLDataX& operator=(const XLDataX&) = delete;

  // Decodes the record at bytes into a new record owned by the caller; null on failure (see
  // Decode). In: n is the bytes available; out on success: the bytes consumed.
  static XLDataX* DecodeFrom(const uint8_t* bytes, int& n);

  int EncodedLength() const override;
  bool Encode(uint8_t* area, int& n) const override;
  bool Decode(const uint8_t* bytes, int& n) override;
  IDataXBase* Clone() const override;
  void Clear() override;

  bool PutShort(uint16_t tag, int16_t value) override;
  bool PutInt(uint16_t tag, int32_t value) override;
  bool PutInt64(uint16_t tag, int64_t value) override;
  bool PutBytes(uint16_t tag, const uint8_t* bytes, int n) override;
  bool PutWString(uint16_t tag, const char32_t* chars, int n) override;
  bool PutDataX(uint16_t tag, IDataXBase* record, bool take) override;
  bool PutIntArray(uint16_t tag, const int32_t* values, int n) override;
  bool PutDataXArrayElement(uint16_t tag, int index, IDataXBase* record, bool take) override;
  bool PutUTF8String(uint16_t tag, const char* bytes, int n) override;
  bool PutFloat(uint16_t tag, float value) override;
  bool PutInt64Array(uint16_t tag, const int64_t* values, int n) override;

  bool GetShort(uint16_t tag, int16_t& value) const override;
  bool GetInt(uint16_t tag, int32_t& value) const override;
  bool GetInt64(uint16_t tag, int64_t& value) const override;
  bool GetBytes(uint16_t tag, uint8_t* dst, int& n) const override;
  bool GetWString(uint16_t tag, char32_t* dst, int& n) const override;
  bool GetDataX(uint16_t tag, IDataXBase** record) const override;
  bool GetIntArraySize(uint16_t tag, int& n) const override;
  bool GetIntArrayElement(uint16_t tag, int index, int32_t& value) const override;
  bool GetDataXArraySize(uint16_t tag, int& n) const override;
  bool GetDataXArrayElement(uint16_t tag, int index, IDataXBase** record) const override;
  bool GetUTF8String(uint16_t tag, char* dst, int& n) const override;
  bool GetFloat(uint16_t tag, float& value) const override;
  bool GetInt64ArraySize(uint16_t tag, int& n) const override;
  bool GetInt64ArrayElement(uint16_t tag, int index, int64_t& value) const override;

  bool PutDataXArray(uint16_t tag, IDataXBase* const* records, int n, bool take) override;

  // For inspecting a record whose tags are not known in advance (tools, tests).
  std::vector<uint16_t> Tags() const;
  // The kind code of the item under tag, 0 when there is none.
  int KindOf(uint16_t tag) const;

 private:
  using RecordPtr = std::unique_ptr<IDataXBase>;
  struct Ref {
    Kind kind;
    uint16_t pos;
  };

  static XLDataX* decodeFrom(const uint8_t* bytes, int& n, int depth);
  bool decodeAt(const uint8_t* bytes, int& n, int depth);
  bool decodeItems(FixedBuffer& body, int depth);
  bool decodeRun(FixedBuffer& body, uint16_t tag, Kind kind);
  void decodeWString(FixedBuffer& body, uint16_t tag);
  bool decodeIntArray(FixedBuffer& body, uint16_t tag, Kind kind);
  bool decodeRecord(FixedBuffer& body, uint16_t tag, int depth);
  bool decodeRecordArray(FixedBuffer& body, uint16_t tag, int depth);

  bool encodeTo(FixedBuffer& buf) const;
  bool encodeItem(FixedBuffer& buf, uint16_t tag, Ref ref) const;
  static bool encodeRecord(FixedBuffer& buf, const IDataXBase& record);
  int64_t valueLength(Ref ref) const;

  const Ref* find(uint16_t tag) const;
  const Ref* find(uint16_t tag, Kind kind) const;
  bool canAdd(uint16_t tag, size_t storeSize) const;
  bool add(uint16_t tag, Kind kind, size_t pos);
  static RecordPtr adopt(IDataXBase* record, bool take);

  std::map<uint16_t, Ref> index_;
  std::vector<int32_t> ints_;  // shorts and ints
  std::vector<int64_t> int64s_;
  std::vector<std::string> bytes_;
  std::vector<std::string> utf8s_;
  std::vector<std::u32string> wstrings_;
  std::vector<RecordPtr> records_;
  std::vector<std::vector<int32_t>> intArrays_;
  std::vector<std::vector<int64_t>> int64Arrays_;
  std::vector<std::vector<RecordPtr>> recordArrays_;
  std::vector<float> floats_;
};

}  // namespace gh

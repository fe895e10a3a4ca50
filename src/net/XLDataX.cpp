/*
 * Keeps a tagged record in memory and converts it to and from its wire bytes. A put appends the
 * value to the store for its kind and notes kind and position in index_; a get looks the tag up
 * there, checks the kind and reads that store. Encoding walks index_ and writes through a
 * FixedBuffer cursor, going back once to fill in the body length; decoding reads items from a
 * buffer cut to the body and adds them through the same puts, so limits and the first-value rule
 * hold for received data too. Nested records are owned by their parent and are encoded, decoded
 * and cloned recursively.
 */
#include "net/XLDataX.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "net/FixedBuffer.h"

namespace gh {

namespace {

// One unsigned comparison covers both ends of the range: -1 becomes 4294967295 and is refused like
// 65536, while 0 and 65535 pass.
bool validCount(int n) { return static_cast<unsigned>(n) <= static_cast<unsigned>(IDataXBase::kMaxCount); }

// The two little-endian values of the format travel through the big-endian buffer byte-swapped.
bool putLittleEndian(FixedBuffer& buf, uint32_t value) {
  // For example 1.0f has the bits 3F800000; swapped they are 0000803F, which put_int writes as 00
  // 00 80 3F, least significant byte first.
  return buf.put_int(static_cast<int32_t>(__builtin_bswap32(value)));
}
uint32_t getLittleEndian(FixedBuffer& buf) { return __builtin_bswap32(static_cast<uint32_t>(buf.get_int())); }

// A length or count field; 0 when it is cut short, like every fixed-size value.
int32_t getCount(FixedBuffer& buf) { return buf.get_int(); }

// The same bits as another type of the same size (std::bit_cast, which not every library has).
template <typename To, typename From>
To bitsOf(From value) {
  // The copy below takes its size from the target, so a smaller source would be read past its end.
  static_assert(sizeof(To) == sizeof(From));
  To out;
  std::memcpy(&out, &value, sizeof out);
  return out;
}

}  // namespace

XLDataX::~XLDataX() = default;

// ---- index and ownership ----

const XLDataX::Ref* XLDataX::find(uint16_t tag) const {
  // The pointer returned aims into index_, so it must not be kept across Clear().
  auto it = index_.find(tag);
  return it == index_.end() ? nullptr : &it->second;
}

// A tag held under another kind counts as absent. This matters because a position has a meaning
// only in the store of its own kind.
const XLDataX::Ref* XLDataX::find(uint16_t tag, Kind kind) const {
  const Ref* ref = find(tag);
  return ref && ref->kind == kind ? ref : nullptr;
}

// Must pass before a value is appended. A store of 65535 values still takes one more, at position
// 65535, the largest that fits the 16-bit pos of a Ref; one further would wrap to 0 and point at
// the wrong value.
bool XLDataX::canAdd(uint16_t tag, size_t storeSize) const {
  return storeSize <= static_cast<size_t>(kMaxCount) && !index_.contains(tag);
}

// The last step of a put, after canAdd and the append, with pos the index of the value just
// appended. emplace would leave an existing tag as it is, so without canAdd first the new value
// would stay in its store with nothing pointing to it.
bool XLDataX::add(uint16_t tag, Kind kind, size_t pos) {
  index_.emplace(tag, Ref{kind, static_cast<uint16_t>(pos)});
  return true;
}

// Call this only once the put can no longer be refused: with take the record belongs to the
// returned pointer from here on, and a later failure would delete a record the caller still counts
// as its own.
XLDataX::RecordPtr XLDataX::adopt(IDataXBase* record, bool take) {
  return RecordPtr(take ? record : record->Clone());
}

std::vector<uint16_t> XLDataX::Tags() const {
  std::vector<uint16_t> tags;
  tags.reserve(index_.size());
  for (const auto& entry : index_) tags.push_back(entry.first);
  return tags;
}

// 0 stands for an absent tag, which is unambiguous because the kind codes start at 1.
int XLDataX::KindOf(uint16_t tag) const {
  const Ref* ref = find(tag);
  return ref ? ref->kind : 0;
}

// ---- puts ----

bool XLDataX::PutShort(uint16_t tag, int16_t value) {
  if (!canAdd(tag, ints_.size())) return false;
  // Shorts are widened into the store they share with ints; the kind in index_ is what later tells
  // them apart, and it decides whether two or four bytes are encoded.
  ints_.push_back(value);
  return add(tag, kShort, ints_.size() - 1);
}

bool XLDataX::PutInt(uint16_t tag, int32_t value) {
  if (!canAdd(tag, ints_.size())) return false;
  ints_.push_back(value);
  return add(tag, kInt, ints_.size() - 1);
}

bool XLDataX::PutInt64(uint16_t tag, int64_t value) {
  if (!canAdd(tag, int64s_.size())) return false;
  int64s_.push_back(value);
  return add(tag, kInt64, int64s_.size() - 1);
}

bool XLDataX::PutFloat(uint16_t tag, float value) {
  if (!canAdd(tag, floats_.size())) return false;
  floats_.push_back(value);
  return add(tag, kFloat, floats_.size() - 1);
}

bool XLDataX::PutBytes(uint16_t tag, const uint8_t* bytes, int n) {
  // A null pointer is refused even for n == 0, so an empty value needs a real address; the integer
  // array puts below do accept null with n == 0.
  if (!bytes || !validCount(n) || !canAdd(tag, bytes_.size())) return false;
  bytes_.emplace_back(reinterpret_cast<const char*>(bytes), static_cast<size_t>(n));
  return add(tag, kBytes, bytes_.size() - 1);
}

bool XLDataX::PutUTF8String(uint16_t tag, const char* bytes, int n) {
  if (!bytes || !validCount(n) || !canAdd(tag, utf8s_.size())) return false;
  utf8s_.emplace_back(bytes, static_cast<size_t>(n));
  return add(tag, kUTF8String, utf8s_.size() - 1);
}

bool XLDataX::PutWString(uint16_t tag, const char32_t* chars, int n) {
  if (!chars || !validCount(n) || !canAdd(tag, wstrings_.size())) return false;
  wstrings_.emplace_back(chars, static_cast<size_t>(n));
  return add(tag, kWString, wstrings_.size() - 1);
}

bool XLDataX::PutIntArray(uint16_t tag, const int32_t* values, int n) {
  if (!validCount(n) || (!values && n > 0) || !canAdd(tag, intArrays_.size())) return false;
  intArrays_.emplace_back(values, values + n);
  return add(tag, kIntArray, intArrays_.size() - 1);
}

bool XLDataX::PutInt64Array(uint16_t tag, const int64_t* values, int n) {
  if (!validCount(n) || (!values && n > 0) || !canAdd(tag, int64Arrays_.size())) return false;
  int64Arrays_.emplace_back(values, values + n);
  return add(tag, kInt64Array, int64Arrays_.size() - 1);
}

bool XLDataX::PutDataX(uint16_t tag, IDataXBase* record, bool take) {
  if (!record || !canAdd(tag, records_.size())) return false;
  records_.push_back(adopt(record, take));
  return add(tag, kDataX, records_.size() - 1);
}

bool XLDataX::PutDataXArray(uint16_t tag, IDataXBase* const* records, int n, bool take) {
  if (!validCount(n) || (!records && n > 0) || !canAdd(tag, recordArrays_.size())) return false;
  // All elements are checked before the first is adopted, so a null among them leaves every record
  // with the caller.
  if (std::find(records, records + n, nullptr) != records + n) return false;
  std::vector<RecordPtr> elements;
  elements.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) elements.push_back(adopt(records[i], take));
  recordArrays_.push_back(std::move(elements));
  return add(tag, kDataXArray, recordArrays_.size() - 1);
}

bool XLDataX::PutDataXArrayElement(uint16_t tag, int index, IDataXBase* record, bool take) {
  // The array must already exist under this tag, made by PutDataXArray (an empty one will do);
  // this call does not create it.
  const Ref* ref = find(tag, kDataXArray);
  if (!record || !ref) return false;
  std::vector<RecordPtr>& elements = recordArrays_[ref->pos];
  if (index >= 0 && static_cast<size_t>(index) < elements.size()) {
    // The element held here before is deleted by the assignment. The position in index_ stays
    // right, since only the inside of the array changes.
    elements[static_cast<size_t>(index)] = adopt(record, take);
    return true;
  }
  if (elements.size() >= static_cast<size_t>(kMaxCount)) return false;
  elements.push_back(adopt(record, take));
  return true;
}

// ---- gets ----

bool XLDataX::GetShort(uint16_t tag, int16_t& value) const {
  int32_t wide = 0;
  if (!GetInt(tag, wide)) return false;
  // An int item is cut to its low 16 bits: 70000 comes out as 4464.
  value = static_cast<int16_t>(wide);
  return true;
}

bool XLDataX::GetInt(uint16_t tag, int32_t& value) const {
  const Ref* ref = find(tag);
  // Both kinds live in ints_, so either may be read here; this also serves GetShort.
  if (!ref || (ref->kind != kShort && ref->kind != kInt)) return false;
  value = ints_[ref->pos];
  return true;
}

bool XLDataX::GetInt64(uint16_t tag, int64_t& value) const {
  const Ref* ref = find(tag, kInt64);
  if (!ref) return false;
  value = int64s_[ref->pos];
  return true;
}

bool XLDataX::GetFloat(uint16_t tag, float& value) const {
  value = 0.0f;
  const Ref* ref = find(tag, kFloat);
  if (!ref) return false;
  value = floats_[ref->pos];
  return true;
}

namespace {

// Length first (dst null), then the value into a room of n elements.
template <typename Char, typename String>
bool copyOut(const String& value, Char* dst, int& n) {
  int length = static_cast<int>(value.size());
  if (dst) {
    // With too little room neither dst nor n is touched: a 5-byte value with n = 3 returns false
    // and n stays 3. No terminator is written on success, so callers go by n.
    if (n < length) return false;
    std::copy(value.begin(), value.end(), dst);
  }
  n = length;
  return true;
}

}  // namespace

bool XLDataX::GetBytes(uint16_t tag, uint8_t* dst, int& n) const {
  const Ref* ref = find(tag, kBytes);
  return ref && copyOut(bytes_[ref->pos], dst, n);
}

bool XLDataX::GetUTF8String(uint16_t tag, char* dst, int& n) const {
  const Ref* ref = find(tag, kUTF8String);
  return ref && copyOut(utf8s_[ref->pos], dst, n);
}

bool XLDataX::GetWString(uint16_t tag, char32_t* dst, int& n) const {
  const Ref* ref = find(tag, kWString);
  return ref && copyOut(wstrings_[ref->pos], dst, n);
}

bool XLDataX::GetDataX(uint16_t tag, IDataXBase** record) const {
  const Ref* ref = find(tag, kDataX);
  if (!ref || !record) return false;
  *record = records_[ref->pos]->Clone();
  return true;
}

bool XLDataX::GetIntArraySize(uint16_t tag, int& n) const {
  const Ref* ref = find(tag, kIntArray);
  if (!ref) return false;
  n = static_cast<int>(intArrays_[ref->pos].size());
  return true;
}

bool XLDataX::GetIntArrayElement(uint16_t tag, int index, int32_t& value) const {
  const Ref* ref = find(tag, kIntArray);
  if (!ref || index < 0 || static_cast<size_t>(index) >= intArrays_[ref->pos].size()) return false;
  value = intArrays_[ref->pos][static_cast<size_t>(index)];
  return true;
}

bool XLDataX::GetInt64ArraySize(uint16_t tag, int& n) const {
  const Ref* ref = find(tag, kInt64Array);
  if (!ref) return false;
  n = static_cast<int>(int64Arrays_[ref->pos].size());
  return true;
}

bool XLDataX::GetInt64ArrayElement(uint16_t tag, int index, int64_t& value) const {
  const Ref* ref = find(tag, kInt64Array);
  if (!ref || index < 0 || static_cast<size_t>(index) >= int64Arrays_[ref->pos].size()) return false;
  value = int64Arrays_[ref->pos][static_cast<size_t>(index)];
  return true;
}

bool XLDataX::GetDataXArraySize(uint16_t tag, int& n) const {
  const Ref* ref = find(tag, kDataXArray);
  if (!ref) return false;
  n = static_cast<int>(recordArrays_[ref->pos].size());
  return true;
}

bool XLDataX::GetDataXArrayElement(uint16_t tag, int index, IDataXBase** record) const {
  const Ref* ref = find(tag, kDataXArray);
  if (!ref || !record || index < 0 || static_cast<size_t>(index) >= recordArrays_[ref->pos].size())
    return false;
  *record = recordArrays_[ref->pos][static_cast<size_t>(index)]->Clone();
  return true;
}

// ---- whole record ----

IDataXBase* XLDataX::Clone() const {
  auto* copy = new XLDataX;
  // The index can be copied as it is because every store below is copied in the same order, so
  // each position still names the same value.
  copy->index_ = index_;
  copy->ints_ = ints_;
  copy->int64s_ = int64s_;
  copy->bytes_ = bytes_;
  copy->utf8s_ = utf8s_;
  copy->wstrings_ = wstrings_;
  copy->intArrays_ = intArrays_;
  copy->int64Arrays_ = int64Arrays_;
  copy->floats_ = floats_;
  copy->records_.reserve(records_.size());
  // Records are owned by one pointer each, so they are cloned one by one; the copy shares nothing
  // with this record.
  for (const RecordPtr& record : records_) copy->records_.emplace_back(record->Clone());
  copy->recordArrays_.reserve(recordArrays_.size());
  for (const auto& elements : recordArrays_) {
    std::vector<RecordPtr>& copied = copy->recordArrays_.emplace_back();
    copied.reserve(elements.size());
    for (const RecordPtr& record : elements) copied.emplace_back(record->Clone());
  }
  return copy;
}

void XLDataX::Clear() {
  // The index and the stores must be emptied together: a Ref left behind would point into an empty
  // store.
  index_.clear();
  ints_.clear();
  int64s_.clear();
  bytes_.clear();
  utf8s_.clear();
  wstrings_.clear();
  records_.clear();
  intArrays_.clear();
  int64Arrays_.clear();
  recordArrays_.clear();
  floats_.clear();
}

int64_t XLDataX::valueLength(Ref ref) const {
  switch (ref.kind) {
    case kShort:
      return 2;
    case kInt:
      return 4;
    case kInt64:
      return 8;
    case kFloat:
      return 4;
    case kBytes:
      return 4 + static_cast<int64_t>(bytes_[ref.pos].size());
    case kUTF8String:
      return 4 + static_cast<int64_t>(utf8s_[ref.pos].size());
    case kWString:
      return 4 + 4 * static_cast<int64_t>(wstrings_[ref.pos].size());
    case kIntArray:
      return 4 + 4 * static_cast<int64_t>(intArrays_[ref.pos].size());
    case kInt64Array:
      return 4 + 8 * static_cast<int64_t>(int64Arrays_[ref.pos].size());
    case kDataX:
      // No length prefix is added here, because a nested record carries its own marker and length,
      // which EncodedLength already counts.
      return records_[ref.pos]->EncodedLength();
    case kDataXArray: {
      int64_t length = 4;
      for (const RecordPtr& record : recordArrays_[ref.pos]) length += record->EncodedLength();
      return length;
    }
  }
  return 0;
}

int XLDataX::EncodedLength() const {
  int64_t length = kHeaderLength;
  // The 3 bytes are the tag (2) and the kind code (1). A record with one int and one 3-byte string
  // takes 6 + (3 + 4) + (3 + 4 + 3) = 23 bytes. The sum runs in 64 bits so that it can be capped
  // instead of overflowing.
  for (const auto& [tag, ref] : index_) length += 3 + valueLength(ref);
  return static_cast<int>(std::min<int64_t>(length, INT_MAX));
}

bool XLDataX::Encode(uint8_t* area, int& n) const {
  FixedBuffer buf(area, n);
  if (!encodeTo(buf)) {
    // Items written before the room ran out may remain in the area; n = 0 tells the caller that
    // none of it counts.
    n = 0;
    return false;
  }
  // The cursor cannot be set back to the end of a full area, so a record that fills it exactly
  // reports false; its bytes are complete all the same.
  bool roomLeft = buf.offset() < buf.capacity();
  n = buf.offset();
  return roomLeft;
}

bool XLDataX::encodeRecord(FixedBuffer& buf, const IDataXBase& record) {
  int written = buf.remain_len();
  // The result of Encode is ignored on purpose: it is also false for a record that ends exactly at
  // the end of the area. Only a written count of 0 means that the record did not fit.
  record.Encode(buf.writable_cursor(), written);
  return written > 0 && buf.skip(written);
}

bool XLDataX::encodeTo(FixedBuffer& buf) const {
  int start = buf.offset();
  // The four bytes skipped are the body length, known only after the items are written.
  if (!buf.put_short(kMarker) || !buf.skip(4)) return false;
  for (const auto& [tag, ref] : index_) {
    if (!encodeItem(buf, tag, ref)) return false;
  }
  int end = buf.offset();
  // Goes back to the length field. In a record from offset 0 to 23, the value 17 is written at
  // offset 2 and the cursor then stands at 6. It returns to the end with skip, because set_offset
  // refuses an offset equal to the capacity.
  buf.set_offset(start + 2);
  buf.put_int(end - start - kHeaderLength);
  return buf.skip(end - buf.offset());
}

bool XLDataX::encodeItem(FixedBuffer& buf, uint16_t tag, Ref ref) const {
  // The cast keeps the bits of the tag: 65347 is written as the short -189 and is read back as
  // 65347.
  if (!buf.put_short(static_cast<int16_t>(tag)) || !buf.put_byte(ref.kind)) return false;
  switch (ref.kind) {
    case kShort:
      return buf.put_short(static_cast<int16_t>(ints_[ref.pos]));
    case kInt:
      return buf.put_int(ints_[ref.pos]);
    case kInt64:
      return buf.put_int64(int64s_[ref.pos]);
    case kFloat:
      return putLittleEndian(buf, bitsOf<uint32_t>(floats_[ref.pos]));
    case kBytes:
      return buf.put_string(bytes_[ref.pos]);
    case kUTF8String:
      return buf.put_string(utf8s_[ref.pos]);
    case kWString: {
      const std::u32string& text = wstrings_[ref.pos];
      if (!buf.put_int(static_cast<int32_t>(text.size()))) return false;
      for (char32_t c : text) {
        if (!putLittleEndian(buf, c)) return false;
      }
      return true;
    }
    case kIntArray: {
      const std::vector<int32_t>& values = intArrays_[ref.pos];
      if (!buf.put_int(static_cast<int32_t>(values.size()))) return false;
      for (int32_t v : values) {
        if (!buf.put_int(v)) return false;
      }
      return true;
    }
    case kInt64Array: {
      const std::vector<int64_t>& values = int64Arrays_[ref.pos];
      if (!buf.put_int(static_cast<int32_t>(values.size()))) return false;
      for (int64_t v : values) {
        if (!buf.put_int64(v)) return false;
      }
      return true;
    }
    case kDataX:
      return encodeRecord(buf, *records_[ref.pos]);
    case kDataXArray: {
      const std::vector<RecordPtr>& elements = recordArrays_[ref.pos];
      if (!buf.put_int(static_cast<int32_t>(elements.size()))) return false;
      for (const RecordPtr& record : elements) {
        if (!encodeRecord(buf, *record)) return false;
      }
      return true;
    }
  }
  return false;
}

// ---- decoding ----

XLDataX* XLDataX::DecodeFrom(const uint8_t* bytes, int& n) { return decodeFrom(bytes, n, 0); }

XLDataX* XLDataX::decodeFrom(const uint8_t* bytes, int& n, int depth) {
  auto record = std::make_unique<XLDataX>();
  // On failure the partly filled record is deleted with its pointer, so callers get a whole record
  // or null.
  if (!record->decodeAt(bytes, n, depth)) return nullptr;
  return record.release();
}

// Items go straight into this record, so tags it already holds keep their values, and items read
// before an unknown kind code stay even though the result is false.
bool XLDataX::Decode(const uint8_t* bytes, int& n) { return decodeAt(bytes, n, 0); }

bool XLDataX::decodeAt(const uint8_t* bytes, int& n, int depth) {
  // The depth limit bounds the recursion through decodeRecord and decodeRecordArray, so deeply
  // nested input cannot use up the stack.
  if (!bytes || n < kHeaderLength || depth > kMaxDepth) return false;
  FixedBuffer head(bytes, n);
  if (head.get_short() != kMarker) return false;
  int32_t bodyLength = head.get_int();
  // Subtracting from n, which is at least the header length here, cannot overflow, whereas adding
  // the header to a huge bodyLength could. With n = 20 a body of up to 14 bytes is accepted.
  if (bodyLength < 0 || bodyLength > n - kHeaderLength) return false;
  // A buffer of just the body keeps items from reading into the bytes that follow this record.
  FixedBuffer body(bytes + kHeaderLength, bodyLength);
  if (!decodeItems(body, depth)) return false;
  // Set only on success, and from the declared length even if the items stopped early, so an
  // enclosing reader always moves past the whole record.
  n = kHeaderLength + bodyLength;
  return true;
}

// False only for an unknown kind code. An item that cannot be read to its end stops the body
// (the helpers return false for that), keeping what was read before it.
bool XLDataX::decodeItems(FixedBuffer& body, int depth) {
  // The shortest item, a short, takes 2 + 1 + 2 = 5 bytes; up to four bytes left over are ignored
  // without an error.
  while (body.remain_len() > 4) {
    auto tag = static_cast<uint16_t>(body.get_short());
    uint8_t kind = body.get_byte();
    bool goOn = true;
    switch (kind) {
      case kShort:
        // The result of the put is not needed: the value has been read from the buffer by then, so
        // a repeated tag is dropped and reading goes on with the next item.
        PutShort(tag, body.get_short());
        break;
      case kInt:
        PutInt(tag, body.get_int());
        break;
      case kInt64:
        PutInt64(tag, body.get_int64());
        break;
      case kFloat:
        PutFloat(tag, bitsOf<float>(getLittleEndian(body)));
        break;
      case kBytes:
      case kUTF8String:
        decodeRun(body, tag, static_cast<Kind>(kind));
        break;
      case kWString:
        decodeWString(body, tag);
        break;
      case kIntArray:
      case kInt64Array:
        goOn = decodeIntArray(body, tag, static_cast<Kind>(kind));
        break;
      case kDataX:
        goOn = decodeRecord(body, tag, depth);
        break;
      case kDataXArray:
        goOn = decodeRecordArray(body, tag, depth);
        break;
      default:
        return false;
    }
    // Still a success for this record. A nested record that fails, even for an unknown kind code,
    // therefore ends the items of its parent but does not make the parent fail.
    if (!goOn) break;
  }
  return true;
}

bool XLDataX::decodeRun(FixedBuffer& body, uint16_t tag, Kind kind) {
  // Gives empty values a non-null address, since PutBytes and PutUTF8String refuse null.
  static const uint8_t kEmpty = 0;
  int32_t length = getCount(body);
  const uint8_t* start = body.cursor();
  // A length that is not positive or runs past the body is stored as an empty value. The cursor
  // then stays just after the length field, and the next item is read from there.
  if (length <= 0 || length > body.remain_len()) {
    start = &kEmpty;
    length = 0;
  }
  body.skip(length);
  if (!validCount(length)) return true;
  return kind == kBytes ? PutBytes(tag, start, length)
                        : PutUTF8String(tag, reinterpret_cast<const char*>(start), length);
}

void XLDataX::decodeWString(FixedBuffer& body, uint16_t tag) {
  int32_t count = getCount(body);
  // Computed in 64 bits: a count of 1073741824 gives 4294967296 bytes, which 32 bits would wrap to
  // 0 and let through the check below.
  int64_t byteCount = 4 * static_cast<int64_t>(count);
  if (count <= 0 || byteCount > body.remain_len()) {
    PutWString(tag, U"", 0);
    return;
  }
  // Too many characters to store, though all are present: they are skipped and the item is
  // dropped, so the items after it are still read.
  if (!validCount(count)) {
    body.skip(static_cast<int>(byteCount));
    return;
  }
  std::u32string text(static_cast<size_t>(count), U'\0');
  for (char32_t& c : text) c = getLittleEndian(body);
  PutWString(tag, text.data(), count);
}

bool XLDataX::decodeIntArray(FixedBuffer& body, uint16_t tag, Kind kind) {
  int32_t count = getCount(body);
  // A negative count adds no item, and reading goes on right after the count field.
  if (count < 0) return true;
  int width = kind == kIntArray ? 4 : 8;
  int64_t byteCount = width * static_cast<int64_t>(count);
  // Unlike a string that is cut short, an array that is cut short is not stored as empty; it ends
  // the body.
  if (byteCount > body.remain_len()) return false;
  if (!validCount(count)) return body.skip(static_cast<int>(byteCount));
  if (kind == kIntArray) {
    std::vector<int32_t> values(static_cast<size_t>(count));
    for (int32_t& v : values) v = body.get_int();
    PutIntArray(tag, values.data(), count);
  } else {
    std::vector<int64_t> values(static_cast<size_t>(count));
    for (int64_t& v : values) v = body.get_int64();
    PutInt64Array(tag, values.data(), count);
  }
  return true;
}

bool XLDataX::decodeRecord(FixedBuffer& body, uint16_t tag, int depth) {
  // Goes in as the bytes available and comes back as the bytes the nested record took, its header
  // included.
  int consumed = body.remain_len();
  RecordPtr record(decodeFrom(body.cursor(), consumed, depth + 1));
  if (!record) return false;
  body.skip(consumed);
  // PutDataX takes the record over only when it succeeds, so it is released only then; for a
  // repeated tag the pointer here deletes it.
  if (PutDataX(tag, record.get(), true)) record.release();
  return true;
}

bool XLDataX::decodeRecordArray(FixedBuffer& body, uint16_t tag, int depth) {
  int32_t count = getCount(body);
  if (count < 0) return true;
  std::vector<RecordPtr> elements;
  // Every element takes at least a record header, so the bytes left bound what can be present.
  elements.reserve(std::min<size_t>(static_cast<size_t>(count), body.remain_len() / kHeaderLength));
  for (int32_t i = 0; i < count; ++i) {
    int consumed = body.remain_len();
    RecordPtr record(decodeFrom(body.cursor(), consumed, depth + 1));
    // One unreadable element gives up the whole array: those already read are deleted and the body
    // ends here.
    if (!record) return false;
    body.skip(consumed);
    elements.push_back(std::move(record));
  }
  std::vector<IDataXBase*> raw;
  raw.reserve(elements.size());
  for (const RecordPtr& record : elements) raw.push_back(record.get());
  // A count above 65535 or a repeated tag is refused only here, after all elements were read, so
  // the cursor is already past them. The elements stay owned by this function in that case and are
  // deleted on return.
  if (PutDataXArray(tag, raw.data(), count, true)) {
    for (RecordPtr& record : elements) record.release();
  }
  return true;
}

}  // namespace gh

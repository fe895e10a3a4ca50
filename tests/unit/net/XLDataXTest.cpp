/*
 * Checks the record container and its binary form, from fixed bytes through malformed input to
 * generated records. An encoded record is a six-byte header, made of two marker bytes and a body
 * length, followed by items of tag, kind and value. Encode and Decode take their count by
 * reference: it goes in as the size available, and Encode returns the bytes written through it.
 * Several tests also pin down who owns a nested record after a put or a get.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "RecordCompare.h"
#include "net/XLDataX.h"

using gh::IDataXBase;
using gh::XLDataX;
using Bytes = std::vector<uint8_t>;

namespace {

// Encodes into an area of exactly EncodedLength bytes and checks that the count agrees.
Bytes encode(const IDataXBase& record) {
  Bytes area(static_cast<size_t>(record.EncodedLength()));
  int n = static_cast<int>(area.size());
  // The returned bool is not checked because an exactly filled area makes Encode return false; the
  // count is what shows success.
  record.Encode(area.data(), n);
  EXPECT_EQ(n, record.EncodedLength());
  area.resize(static_cast<size_t>(n));
  return area;
}

std::unique_ptr<XLDataX> decode(const Bytes& bytes) {
  int n = static_cast<int>(bytes.size());
  // DecodeFrom returns a new record that the caller owns, or null when the bytes are refused.
  return std::unique_ptr<XLDataX>(XLDataX::DecodeFrom(bytes.data(), n));
}

// A record header followed by the given body.
Bytes record(const Bytes& body) {
  // The length is big-endian and leaves out the six header bytes, so a 7-byte body gives 0, 0, 0,
  // 7.
  auto n = static_cast<uint32_t>(body.size());
  Bytes out(6 + body.size());
  const uint8_t head[6] = {0x38, 0x5A, uint8_t(n >> 24), uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n)};
  std::copy(head, head + 6, out.begin());
  std::copy(body.begin(), body.end(), out.begin() + 6);
  return out;
}

}  // namespace

TEST(XLDataX, WireExamples) {
  XLDataX empty;
  EXPECT_EQ(encode(empty), (Bytes{0x38, 0x5A, 0, 0, 0, 0}));
  auto back = decode(encode(empty));
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->Tags().empty());

  XLDataX one;
  one.PutInt(5, 1);
  EXPECT_EQ(encode(one), (Bytes{0x38, 0x5A, 0, 0, 0, 7, 0, 5, 2, 0, 0, 0, 1}));

  XLDataX order;
  order.PutInt(65346, 1);
  order.PutInt(64937, 2);
  order.PutInt(65237, 3);
  // -189 is 65347 as an unsigned tag, so it sorts behind 65346 and not in front of the others.
  order.PutShort(static_cast<int16_t>(-189), 4);
  Bytes bytes = encode(order);
  std::vector<uint16_t> tags;
  // The step of 7 fits int items: 2 bytes of tag, 1 of kind, 4 of value. It works only because the
  // shorter short item comes last.
  for (size_t at = 6; at < bytes.size(); at += 7) tags.push_back(uint16_t(bytes[at] << 8 | bytes[at + 1]));
  EXPECT_EQ(tags, (std::vector<uint16_t>{64937, 65237, 65346, 65347}));
  EXPECT_EQ(Bytes(bytes.end() - 5, bytes.end()), (Bytes{0xFF, 0x43, 1, 0, 4})) << "65347 last, as a short";

  XLDataX values;
  values.PutFloat(1, 1.0f);
  values.PutInt(2, 1);
  const char32_t ab[] = U"AB";
  values.PutWString(3, ab, 2);
  // Byte order is mixed. Ints and counts are big-endian, while floats and the four-byte characters
  // are little-endian: 1.0f is 0x3F800000 and appears as 0, 0, 0x80, 0x3F. The wide string's count
  // is in characters, not bytes.
  EXPECT_EQ(encode(values), record({0, 1, 10, 0, 0, 0x80, 0x3F,  //
                                    0, 2, 2,  0, 0, 0,    1,     //
                                    0, 3, 5,  0, 0, 0,    2,    0x41, 0, 0, 0, 0x42, 0, 0, 0}));
}

TEST(XLDataX, FirstValueWinsAndKindsAreChecked) {
  XLDataX r;
  EXPECT_TRUE(r.PutInt(7, 1));
  EXPECT_FALSE(r.PutInt(7, 2));
  EXPECT_FALSE(r.PutUTF8String(7, "x", 1));
  int32_t v = 0;
  EXPECT_TRUE(r.GetInt(7, v));
  EXPECT_EQ(v, 1);

  r.PutShort(8, -3);
  // GetInt also reads a short and keeps its sign, but GetInt64 does not widen smaller kinds.
  EXPECT_TRUE(r.GetInt(8, v));
  EXPECT_EQ(v, -3);
  int64_t wide = 99;
  EXPECT_FALSE(r.GetInt64(8, wide));
  EXPECT_EQ(wide, 99) << "a failed get leaves the value";
  r.PutInt(9, 0x12345);
  int16_t narrow = 0;
  EXPECT_TRUE(r.GetShort(9, narrow));
  // GetShort on an int keeps the low 16 bits and still reports success, so 0x12345 reads as
  // 0x2345.
  EXPECT_EQ(narrow, 0x2345);
  float f = 5.0f;
  EXPECT_FALSE(r.GetFloat(9, f));
  EXPECT_EQ(f, 0.0f) << "GetFloat clears its value first";
}

TEST(XLDataX, LengthThenValue) {
  XLDataX r;
  r.PutUTF8String(1, "hello", 5);
  int n = 0;
  ASSERT_TRUE(r.GetUTF8String(1, nullptr, n));
  EXPECT_EQ(n, 5);
  char room[5];
  // On input n is the room available: 4 is too little for five characters, 5 is enough because no
  // terminator is written.
  n = 4;
  EXPECT_FALSE(r.GetUTF8String(1, room, n));
  n = 5;
  ASSERT_TRUE(r.GetUTF8String(1, room, n));
  EXPECT_EQ(std::string(room, 5), "hello");
  EXPECT_FALSE(r.GetBytes(1, nullptr, n)) << "a UTF-8 string is not a byte run";
}

TEST(XLDataX, PutLimits) {
  XLDataX r;
  std::vector<uint8_t> big(65536);
  EXPECT_FALSE(r.PutBytes(1, big.data(), 65536));
  // The refused put above did not occupy tag 1, so it is still free for this one.
  EXPECT_TRUE(r.PutBytes(1, big.data(), 65535));
  EXPECT_FALSE(r.PutBytes(2, nullptr, 0));
  EXPECT_FALSE(r.PutUTF8String(2, "x", -1)) << "negative counts are huge unsigned ones";
  // An empty array may come from a null pointer and is stored as an item, unlike the empty byte
  // run from null above.
  EXPECT_TRUE(r.PutIntArray(3, nullptr, 0));
  EXPECT_FALSE(r.PutIntArray(4, nullptr, 1));
  EXPECT_FALSE(r.PutDataX(5, nullptr, true));
  IDataXBase* withNull[] = {new XLDataX, nullptr};
  EXPECT_FALSE(r.PutDataXArray(6, withNull, 2, true));
  // A refused put takes nothing over even when asked to, so the caller still has to delete the
  // elements.
  delete withNull[0];
  EXPECT_EQ(r.Tags(), (std::vector<uint16_t>{1, 3}));
}

TEST(XLDataX, OwnershipAndCopies) {
  XLDataX r;
  auto* inner = new XLDataX;
  inner->PutInt(1, 10);
  ASSERT_TRUE(r.PutDataX(1, inner, true));
  inner->PutInt(2, 20);  // taken: the record sees it
  XLDataX kept;
  kept.PutInt(1, 11);
  // kept lives on the stack, so it must be passed with false; with true the record would later
  // delete it.
  ASSERT_TRUE(r.PutDataX(2, &kept, false));
  kept.PutInt(2, 21);  // cloned: the record does not

  IDataXBase* copy = nullptr;
  ASSERT_TRUE(r.GetDataX(1, &copy));
  // GetDataX returns a separate record that the caller must delete. owned holds the current one
  // and frees the previous one at each reset.
  std::unique_ptr<IDataXBase> owned(copy);
  int32_t v = 0;
  EXPECT_TRUE(copy->GetInt(2, v));
  ASSERT_TRUE(r.GetDataX(2, &copy));
  owned.reset(copy);
  EXPECT_FALSE(copy->GetInt(2, v));
  EXPECT_FALSE(r.GetDataX(2, nullptr));

  IDataXBase* elements[] = {new XLDataX, new XLDataX};
  ASSERT_TRUE(r.PutDataXArray(3, elements, 2, true));
  auto* replacement = new XLDataX;
  replacement->PutInt(9, 9);
  EXPECT_TRUE(r.PutDataXArrayElement(3, 1, replacement, true));
  EXPECT_TRUE(r.PutDataXArrayElement(3, 5, &kept, false)) << "out of range appends";
  EXPECT_FALSE(r.PutDataXArrayElement(1, 0, &kept, false)) << "not an array of records";
  EXPECT_FALSE(r.PutDataXArrayElement(4, 0, &kept, false)) << "missing tag";
  int n = 0;
  ASSERT_TRUE(r.GetDataXArraySize(3, n));
  // Two elements plus the appended one make 3: index 5 does not leave a gap.
  EXPECT_EQ(n, 3);
  ASSERT_TRUE(r.GetDataXArrayElement(3, 1, &copy));
  owned.reset(copy);
  EXPECT_TRUE(copy->GetInt(9, v));
  EXPECT_FALSE(r.GetDataXArrayElement(3, 3, &copy));

  std::unique_ptr<XLDataX> clone(static_cast<XLDataX*>(r.Clone()));
  EXPECT_TRUE(SameRecord(r, *clone));
  r.Clear();
  EXPECT_TRUE(r.Tags().empty());
  // The clone shares nothing with its source, so it keeps tags 1, 2 and 3 after the source is
  // cleared.
  EXPECT_EQ(clone->Tags().size(), 3u);
}

TEST(XLDataX, EncodeReportsAnExactlyFullArea) {
  XLDataX r;
  r.PutInt(5, 1);
  Bytes area(14);
  // The record takes 13 bytes, 6 of header and 7 for the int item. Exactly 13 gives a complete
  // encoding but returns false, 14 returns true, and 12 sets the count to 0. A caller must either
  // look at the count or offer a spare byte.
  int n = 13;
  EXPECT_FALSE(r.Encode(area.data(), n)) << "fills the area exactly";
  EXPECT_EQ(n, 13);
  n = 14;
  EXPECT_TRUE(r.Encode(area.data(), n));
  EXPECT_EQ(n, 13);
  n = 12;
  EXPECT_FALSE(r.Encode(area.data(), n));
  EXPECT_EQ(n, 0) << "too small: nothing counts as written";
}

TEST(XLDataX, DecodeFailures) {
  struct Case {
    const char* what;
    Bytes bytes;
  } cases[] = {
      {"fewer than six bytes", {0x38, 0x5A, 0, 0, 0}},
      {"wrong marker", {0x38, 0x5B, 0, 0, 0, 0}},
      {"body longer than given", {0x38, 0x5A, 0, 0, 0, 1}},
      {"negative body length", {0x38, 0x5A, 0xFF, 0xFF, 0xFF, 0xFF, 0}},
      {"kind code 12 last", record({0, 1, 2, 0, 0, 0, 1, 0, 2, 12, 0, 0})},
      {"kind code 0", record({0, 1, 0, 0, 0, 0, 0})},
  };
  for (const Case& c : cases) {
    // On failure the count must come back unchanged. The case with kind code 12 also shows that
    // one bad item discards the whole record, although the item before it was good.
    int n = static_cast<int>(c.bytes.size());
    EXPECT_EQ(XLDataX::DecodeFrom(c.bytes.data(), n), nullptr) << c.what;
    EXPECT_EQ(n, static_cast<int>(c.bytes.size())) << c.what;
  }
  // Decode into an existing record keeps what was read before the failure.
  XLDataX partial;
  Bytes bad = record({0, 1, 2, 0, 0, 0, 1, 0, 2, 12, 0, 0});
  int n = static_cast<int>(bad.size());
  EXPECT_FALSE(partial.Decode(bad.data(), n));
  // DecodeFrom would return null for these bytes, so only a caller of Decode sees the partial
  // content and has to expect it.
  EXPECT_EQ(partial.Tags(), (std::vector<uint16_t>{1}));
}

TEST(XLDataX, HostileBodiesDecodeToWhatIsThere) {
  struct Case {
    const char* what;
    Bytes body;
    std::vector<uint16_t> tags;  // what the record holds afterwards
  } cases[] = {
      {"byte run longer than the body is empty, decoding goes on",
       {0, 1, 4, 0, 0, 0, 9, 0, 2, 2, 0, 0, 0, 1},
       {1, 2}},
      {"2 GiB string over a few bytes", {0, 1, 9, 0x7F, 0xFF, 0xFF, 0xFF, 0, 2, 2, 0, 0, 0, 1}, {1, 2}},
      {"negative wide string count is empty", {0, 1, 5, 0xFF, 0xFF, 0xFF, 0xFE, 0, 2, 1, 0, 1}, {1, 2}},
      {"wide string count whose byte count overflows", {0, 1, 5, 0x40, 0, 0, 1, 0, 2, 1, 0, 1}, {1, 2}},
      {"negative int array count adds nothing", {0, 1, 7, 0xFF, 0xFF, 0xFF, 0xFF, 0, 2, 1, 0, 1}, {2}},
      {"int array past the body stops", {0, 1, 7, 0, 0, 0x40, 0, 0, 2, 1, 0, 1}, {}},
      {"int array over 65535 past the body stops", {0, 1, 7, 0, 1, 0, 0}, {}},
      {"record array count with too few records",
       {0, 2, 1, 0, 1, 0, 1, 8, 0x7F, 0, 0, 0, 0x38, 0x5A, 0, 0, 0, 0},
       {2}},
      {"nested record cut short", {0, 2, 1, 0, 1, 0, 1, 6, 0x38, 0x5A, 0, 0, 0, 9}, {2}},
      {"nested record with a bad kind", {0, 1, 6, 0x38, 0x5A, 0, 0, 0, 5, 0, 0, 13, 0, 0, 0, 2, 1, 0, 1}, {}},
      {"repeated tag keeps the first", {0, 1, 2, 0, 0, 0, 1, 0, 1, 2, 0, 0, 0, 2}, {1}},
      {"int cut short reads 0", {0, 1, 2, 0, 7}, {1}},
      {"four trailing bytes ignored", {0, 1, 1, 0, 7, 0, 2, 2, 0}, {1}},
  };
  // Unlike the failures above, these bodies do give a record. An impossible string length leaves
  // an empty item and decoding goes on right behind the length. An array or nested record that
  // cannot be read ends decoding, and the items before it stay. In the overflow case 0x40000001
  // characters times 4 would wrap to 4 bytes in 32 bits, which would seem to fit in the 5 bytes
  // left.
  for (const Case& c : cases) {
    Bytes bytes = record(c.body);
    auto r = decode(bytes);
    ASSERT_TRUE(r) << c.what;
    EXPECT_EQ(r->Tags(), c.tags) << c.what;
  }
  // The int array over 65535 with all its elements present is read past.
  Bytes body{0, 1, 7, 0, 1, 0, 0};
  // 65536 elements are one more than an array item may hold. With all 262144 bytes present, the
  // decoder can step over them and still reach tag 2.
  body.resize(body.size() + 65536 * 4);
  body.insert(body.end(), {0, 2, 2, 0, 0, 0, 5});
  auto r = decode(record(body));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->Tags(), (std::vector<uint16_t>{2}));
}

TEST(XLDataX, DeepNestingIsRefused) {
  Bytes bytes = {0x38, 0x5A, 0, 0, 0, 0};
  // Builds from the inside out: each round puts the bytes so far into a new record as a kind 6
  // item under tag 1, adding 9 bytes.
  for (int depth = 0; depth < 200; ++depth) {
    Bytes body{0, 1, 6};
    body.insert(body.end(), bytes.begin(), bytes.end());
    bytes = record(body);
  }
  auto r = decode(bytes);
  ASSERT_TRUE(r);
  int depth = 0;
  // The walk owns one level at a time. Since GetDataX returns a copy, replacing the outer record
  // with the inner one is harmless.
  std::unique_ptr<IDataXBase> at(r->Clone());
  while (at) {
    IDataXBase* inner = nullptr;
    if (!at->GetDataX(1, &inner)) break;
    at.reset(inner);
    ++depth;
  }
  // Too much nesting does not fail the decode; the levels beyond the limit are simply absent.
  EXPECT_EQ(depth, XLDataX::kMaxDepth);
}

namespace {

// Random records over every kind, nested up to depth 2.
class RecordMaker {
 public:
  // The seed makes a run repeatable, though another standard library may turn the same seed into
  // different records, because the distribution's algorithm is not fixed by the standard.
  explicit RecordMaker(unsigned seed) : rng_(seed) {}

  std::unique_ptr<XLDataX> make(int depth) {
    auto r = std::make_unique<XLDataX>();
    int items = pick(0, 12);
    for (int i = 0; i < items; ++i) {
      auto tag = static_cast<uint16_t>(pick(0, 65535));
      int kind = pick(1, 11);
      // Below depth 2 the nested kinds become ints, which guarantees that the recursion ends.
      if (depth >= 2 && (kind == 6 || kind == 8)) kind = 2;
      switch (kind) {
        case 1:
          r->PutShort(tag, static_cast<int16_t>(pick(-32768, 32767)));
          break;
        case 2:
          r->PutInt(tag, static_cast<int32_t>(rng_()));
          break;
        case 3:
          r->PutInt64(tag, static_cast<int64_t>(uint64_t(rng_()) << 32 | rng_()));
          break;
        case 4: {
          std::string s = text();
          r->PutBytes(tag, reinterpret_cast<const uint8_t*>(s.data()), static_cast<int>(s.size()));
          break;
        }
        case 5: {
          std::u32string w(static_cast<size_t>(pick(0, 9)), U'\0');
          // Arbitrary 32-bit values, not just valid characters, since the record must carry them
          // unchanged.
          for (char32_t& c : w) c = static_cast<char32_t>(rng_());
          r->PutWString(tag, w.data(), static_cast<int>(w.size()));
          break;
        }
        case 6: {
          auto nested = make(depth + 1);
          // The random tag may already be taken, and then the put fails. Ownership is given up
          // only on success, so the nested record is neither leaked nor deleted twice.
          if (r->PutDataX(tag, nested.get(), true)) nested.release();
          break;
        }
        case 7: {
          std::vector<int32_t> v(static_cast<size_t>(pick(0, 9)));
          for (int32_t& x : v) x = static_cast<int32_t>(rng_());
          r->PutIntArray(tag, v.data(), static_cast<int>(v.size()));
          break;
        }
        case 8: {
          std::vector<IDataXBase*> v(static_cast<size_t>(pick(0, 4)));
          for (IDataXBase*& x : v) x = make(depth + 1).release();
          // The same rule for arrays: after a refused put the elements still belong to this
          // function.
          if (!r->PutDataXArray(tag, v.data(), static_cast<int>(v.size()), true))
            for (IDataXBase* x : v) delete x;
          break;
        }
        case 9: {
          std::string s = text();
          r->PutUTF8String(tag, s.data(), static_cast<int>(s.size()));
          break;
        }
        case 10:
          // Random bit patterns include NaNs, which is why the comparison of records has to look
          // at the bits.
          r->PutFloat(tag, std::bit_cast<float>(static_cast<uint32_t>(rng_())));
          break;
        case 11: {
          std::vector<int64_t> v(static_cast<size_t>(pick(0, 5)));
          for (int64_t& x : v) x = static_cast<int64_t>(uint64_t(rng_()) << 32 | rng_());
          r->PutInt64Array(tag, v.data(), static_cast<int>(v.size()));
          break;
        }
      }
    }
    return r;
  }

 private:
  int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  std::string text() {
    std::string s(static_cast<size_t>(pick(0, 20)), '\0');
    // Bytes of any value, including zero, so lengths must never be derived from a terminator.
    for (char& c : s) c = static_cast<char>(rng_());
    return s;
  }
  std::mt19937 rng_;
};

}  // namespace

TEST(XLDataX, GeneratedRecordsRoundTrip) {
  RecordMaker maker(20240611);
  for (int i = 0; i < 300; ++i) {
    std::unique_ptr<XLDataX> original = maker.make(0);
    Bytes bytes = encode(*original);
    auto back = decode(bytes);
    ASSERT_TRUE(back) << "record " << i;
    EXPECT_TRUE(SameRecord(*original, *back)) << "record " << i;
    // Encoding the decoded record again must give identical bytes, which also catches differences
    // in item order that reading by tag would miss.
    EXPECT_EQ(encode(*back), bytes) << "record " << i;
  }
}

TEST(XLDataX, EncodedLengthPerKind) {
  RecordMaker maker(7);
  for (int kind = 1; kind <= 11; ++kind) {
    XLDataX r;
    auto nested = maker.make(1);
    // Built for each kind, used or not. The puts below pass false and so store copies, which lets
    // the loop after the switch delete the elements in every case.
    IDataXBase* elements[] = {maker.make(2).release(), maker.make(2).release()};
    const int32_t ints[] = {1, 2, 3};
    const int64_t wides[] = {-1, 1};
    const char32_t w[] = U"wide";
    switch (kind) {
      case 1:
        r.PutShort(1, 1);
        break;
      case 2:
        r.PutInt(1, 1);
        break;
      case 3:
        r.PutInt64(1, 1);
        break;
      case 4:
        r.PutBytes(1, reinterpret_cast<const uint8_t*>("abc"), 3);
        break;
      case 5:
        r.PutWString(1, w, 4);
        break;
      case 6:
        r.PutDataX(1, nested.get(), false);
        break;
      case 7:
        r.PutIntArray(1, ints, 3);
        break;
      case 8:
        r.PutDataXArray(1, elements, 2, false);
        break;
      case 9:
        r.PutUTF8String(1, "abc", 3);
        break;
      case 10:
        r.PutFloat(1, 2.5f);
        break;
      case 11:
        r.PutInt64Array(1, wides, 2);
        break;
    }
    for (IDataXBase* e : elements) delete e;
    // Makes sure the put was accepted; without it an empty record would pass the length check.
    ASSERT_EQ(r.KindOf(1), kind);
    // One byte more than needed, so that Encode returns true; an exact fit would return false.
    Bytes area(static_cast<size_t>(r.EncodedLength()) + 1);
    int n = static_cast<int>(area.size());
    EXPECT_TRUE(r.Encode(area.data(), n)) << "kind " << kind;
    EXPECT_EQ(n, r.EncodedLength()) << "kind " << kind;
  }
}

/*
 * Checks the cursor rules of FixedBuffer and the switch between inline and heap storage in
 * AutoByteBuf. Puts and gets share one offset that moves forward as they succeed, so the tests
 * write through one buffer and read the same area back through a second one. Refused calls are
 * followed by offset checks, since the offset is what tells a caller how much was really consumed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "net/AutoByteBuf.h"
#include "net/FixedBuffer.h"

using gh::AutoByteBuf;
using gh::FixedBuffer;

namespace {
std::vector<uint8_t> written(const std::vector<uint8_t>& area, const FixedBuffer& buf) {
  return std::vector<uint8_t>(area.begin(), area.begin() + buf.offset());
}
}  // namespace

TEST(FixedBuffer, WritesBigEndian) {
  std::vector<uint8_t> area(32);
  FixedBuffer buf(area.data(), 32);
  // 1013395092 is 0x3C672E94, so its bytes appear in that order in the area.
  EXPECT_TRUE(buf.put_int(1013395092));
  EXPECT_TRUE(buf.put_short(-2));
  EXPECT_TRUE(buf.put_byte(0xAB));
  EXPECT_TRUE(buf.put_int64(0x0102030405060708LL));
  EXPECT_EQ(written(area, buf),
            (std::vector<uint8_t>{0x3C, 0x67, 0x2E, 0x94, 0xFF, 0xFE, 0xAB, 1, 2, 3, 4, 5, 6, 7, 8}));

  FixedBuffer in(static_cast<const uint8_t*>(area.data()), buf.offset());
  EXPECT_EQ(in.get_int(), 1013395092);
  EXPECT_EQ(in.get_short(), -2);
  EXPECT_EQ(in.get_byte(), 0xAB);
  EXPECT_EQ(in.get_int64(), 0x0102030405060708LL);
  EXPECT_EQ(in.remain_len(), 0);
}

TEST(FixedBuffer, Strings) {
  std::vector<uint8_t> area(16);
  FixedBuffer buf(area.data(), 16);
  // A length of -1 means the string is measured up to its terminator. Null is written like an
  // empty string, as a zero length, so the three puts take 7 + 4 + 4 = 15 bytes.
  EXPECT_TRUE(buf.put_string("abc", -1));
  EXPECT_TRUE(buf.put_string("", -1));
  EXPECT_TRUE(buf.put_string(nullptr, -1));
  EXPECT_EQ(written(area, buf), (std::vector<uint8_t>{0, 0, 0, 3, 'a', 'b', 'c', 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_FALSE(buf.put_string("x", -2)) << "negative lengths other than -1 are refused";
  // One byte is still free here, so it is the null source that is refused, not the size.
  EXPECT_FALSE(buf.put_bytes(nullptr, 1));
  EXPECT_EQ(buf.offset(), 15);

  FixedBuffer in(static_cast<const uint8_t*>(area.data()), 15);
  EXPECT_EQ(in.get_string(), "abc");
  EXPECT_EQ(in.get_string(), "");
  EXPECT_EQ(in.offset(), 11);
}

TEST(FixedBuffer, RefusedPutsLeaveTheCursor) {
  std::vector<uint8_t> area(4);
  FixedBuffer buf(area.data(), 4);
  EXPECT_TRUE(buf.put_int(7));
  EXPECT_FALSE(buf.put_int(8));
  EXPECT_FALSE(buf.put_byte(1));
  EXPECT_EQ(buf.offset(), 4);

  std::vector<uint8_t> six(6);
  FixedBuffer small(six.data(), 6);
  EXPECT_FALSE(small.put_string("ab", 3)) << "needs n + 4 bytes";
  EXPECT_FALSE(small.put_int64(1));
  EXPECT_EQ(small.offset(), 0);
  // Two characters and the 4-byte length fill the six bytes exactly, which is allowed.
  EXPECT_TRUE(small.put_string("ab", 2));

  const uint8_t bytes[4] = {1, 2, 3, 4};
  // A buffer built over const bytes can be read but refuses puts.
  FixedBuffer readOnly(bytes, 4);
  EXPECT_FALSE(readOnly.put_byte(9));
  EXPECT_EQ(bytes[0], 1);
}

TEST(FixedBuffer, ShortReads) {
  const uint8_t cut[] = {0, 0, 0, 5, 'a', 'b'};
  FixedBuffer str(cut, 6);
  // The length says 5 but only 2 bytes follow, so the result is empty. The cursor stays behind the
  // length and does not return to the start.
  EXPECT_EQ(str.get_string(), "");
  EXPECT_EQ(str.offset(), 4) << "the length field is consumed";

  const uint8_t three[] = {0, 0, 1};
  FixedBuffer tiny(three, 3);
  EXPECT_EQ(tiny.get_string(), "");
  // A failed get_int returns 0, the same as a stored 0; only the unmoved offset tells them apart.
  // The bytes remain available to a shorter read.
  EXPECT_EQ(tiny.get_int(), 0);
  EXPECT_EQ(tiny.offset(), 0);
  EXPECT_EQ(tiny.get_short(), 0);
  EXPECT_EQ(tiny.offset(), 2);

  const uint8_t negative[] = {0xFF, 0xFF, 0xFF, 0xFF, 'a'};
  FixedBuffer neg(negative, 5);
  EXPECT_EQ(neg.get_string(), "");
  EXPECT_EQ(neg.offset(), 4);

  uint8_t dst[4] = {};
  FixedBuffer bytes(cut, 6);
  EXPECT_FALSE(bytes.get_bytes(dst, 7));
  EXPECT_FALSE(bytes.get_bytes(dst, -1));
  EXPECT_EQ(bytes.offset(), 0);
  EXPECT_TRUE(bytes.get_bytes(dst, 4));
  EXPECT_EQ(dst[3], 5);
  EXPECT_EQ(bytes.get_int(), 0) << "two bytes left";
  EXPECT_EQ(bytes.offset(), 4);
}

TEST(FixedBuffer, OffsetAndSkipBounds) {
  uint8_t area[8];
  FixedBuffer buf(area, 8);
  // set_offset accepts 0 to 7 for eight bytes, while skip may also land on the end, offset 8.
  EXPECT_FALSE(buf.set_offset(8));
  EXPECT_FALSE(buf.set_offset(-1));
  EXPECT_TRUE(buf.set_offset(7));
  EXPECT_TRUE(buf.skip(1));
  EXPECT_EQ(buf.offset(), 8);
  EXPECT_FALSE(buf.skip(1));
  // From offset 8, -9 would land before the start, while -8 lands on it.
  EXPECT_FALSE(buf.skip(-9));
  EXPECT_TRUE(buf.skip(-8));
  EXPECT_FALSE(buf.skip(INT32_MAX));
  EXPECT_EQ(buf.offset(), 0);
}

TEST(AutoByteBuf, InlineUpToItsSize) {
  AutoByteBuf<16384u> buf;
  uint8_t* inlineArea = buf.get_buffer(16384);
  EXPECT_FALSE(buf.on_heap());
  uint8_t* heap = buf.get_buffer(16385);
  EXPECT_TRUE(buf.on_heap());
  EXPECT_NE(heap, inlineArea);
  // Index 16384 is the last byte of this request and lies beyond what the inline area holds.
  heap[16384] = 1;
  // A smaller request goes back to the inline area, so a pointer from an earlier call must not be
  // taken for the current buffer.
  EXPECT_EQ(buf.get_buffer(10), inlineArea);
  EXPECT_FALSE(buf.on_heap());
}

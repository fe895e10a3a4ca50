/*
 * Tests the layers that turn a packet key and a buffer into cipher text. FrameKey puts a four-byte
 * constant in front of some packet fields and takes the MD5 of it as a 16-byte key; TEA encrypts
 * one 8-byte block; mytea applies it to whole buffers and fills up the last block. TEA and MD5 are
 * compared with fixed vectors, and the other two with results built from them or written out by
 * hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/FrameKey.h"
#include "net/MD5.h"
#include "net/TEA.h"
#include "net/mytea.h"
#include "platform/SettingsStore.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using gh::FrameKey;
using gh::mytea;
using gh::TEA;
using Bytes = std::vector<uint8_t>;

namespace {

Bytes fromHex(const std::string& hex) {
  Bytes out;
  // Takes two digits at a time; a lone digit at the end is dropped.
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

std::string toHex(const uint8_t* p, size_t n) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < n; ++i) {
    out += digits[p[i] >> 4];
    out += digits[p[i] & 15];
  }
  return out;
}

}  // namespace

TEST(TEA, PublishedVectors) {
  struct Case {
    const char* key;
    const char* block;
    bool networkOrder;
    const char* cipher;
  } cases[] = {
      {"00000000000000000000000000000000", "0000000000000000", true, "41ea3a0a94baa940"},
      {"00000000000000000000000000000000", "0102030405060708", true, "6a2f9cf3fccf3c55"},
      {"0123456712345678234567893456789a", "0000000000000000", true, "34e943b0900f5dcb"},
      {"0123456712345678234567893456789a", "0102030405060708", true, "773dc179878a81c0"},
      // Words least significant byte first: the same cipher with each 4-byte group reversed.
      {"00000000000000000000000000000000", "0000000000000000", false, "0a3aea4140a9ba94"},
      {"6745230178563412896745239a785634", "0403020108070605", false, "79c13d77c0818a87"},
  };
  // Encrypting is compared with the vector and decrypting with the input, so a mistake made alike
  // in both directions still shows.
  for (const Case& c : cases) {
    Bytes key = fromHex(c.key), block = fromHex(c.block), out(8), back(8);
    TEA tea(key.data(), 32, c.networkOrder);
    tea.encrypt(block.data(), out.data());
    EXPECT_EQ(toHex(out.data(), 8), c.cipher) << c.key << " " << c.block;
    tea.decrypt(out.data(), back.data());
    EXPECT_EQ(back, block);
  }
  uint8_t zero[8] = {}, out[8];
  TEA(nullptr, 32, true).encrypt(zero, out);
  EXPECT_EQ(toHex(out, 8), "41ea3a0a94baa940") << "a null key is sixteen zero bytes";
}

TEST(mytea, FillsTheLastBlockAndWorksInPlace) {
  const Bytes key = fromHex("000102030405060708090a0b0c0d0e0f");
  mytea tea(key.data(), 32, false);
  Bytes plain{'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j'};
  Bytes out(16);
  // 10 bytes need two blocks, so the output must have room for 16; with 15 the call is refused
  // with -2.
  EXPECT_EQ(tea.encrypt_buf(plain.data(), 10, out.data(), 15), -2);
  ASSERT_EQ(tea.encrypt_buf(plain.data(), 10, out.data(), 16), 16);
  Bytes back(16);
  // Refused first because 15 is not a multiple of 8, then because the output is one byte too
  // small.
  EXPECT_EQ(tea.decrypt_buf(out.data(), 15, back.data(), 16), -1);
  EXPECT_EQ(tea.decrypt_buf(out.data(), 16, back.data(), 15), -1);
  ASSERT_EQ(tea.decrypt_buf(out.data(), 16, back.data(), 16), 16);
  // The six filler bytes come back as the character '6' and count in the returned 16. The caller
  // has to know the real length of 10.
  EXPECT_EQ(back, (Bytes{'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', '6', '6', '6', '6', '6', '6'}));

  Bytes inPlace(plain.begin(), plain.begin() + 8);
  inPlace.resize(16, 0);
  EXPECT_EQ(tea.encrypt_buf(inPlace.data(), 16, inPlace.data(), 16), 16) << "16 bytes need no filler";
  // Input and output are the same buffer here. The first block still equals the earlier one
  // although the second differs, because each block is encrypted on its own.
  EXPECT_EQ(Bytes(inPlace.begin(), inPlace.begin() + 8), Bytes(out.begin(), out.begin() + 8));
  // Nothing to encrypt succeeds with 0, even with null buffers, while a negative length is
  // refused.
  EXPECT_EQ(tea.encrypt_buf(nullptr, 0, nullptr, 0), 0);
  EXPECT_EQ(tea.encrypt_buf(plain.data(), -1, out.data(), 16), -2);
}

TEST(MD5, Rfc1321Vectors) {
  struct Case {
    std::string input;
    const char* digest;
  } cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const Case& c : cases) {
    gh::MD5 md5;
    // Fed in two pieces: update adds to what came before.
    md5.update(c.input.data(), c.input.size() / 2);
    // The second piece takes the rest, so odd lengths work: "abc" goes in as 1 and 2 bytes. The
    // 80-character text goes in as 40 and 40, and its second piece completes MD5's 64-byte block
    // and leaves 16 bytes over.
    md5.update(c.input.data() + c.input.size() / 2, c.input.size() - c.input.size() / 2);
    uint8_t digest[16];
    md5.digest(digest);
    EXPECT_EQ(toHex(digest, 16), c.digest);
  }
}

TEST(FrameKey, ParsesEightHexDigitsInOrder) {
  auto constant = FrameKey::parse("5a3c9E17");
  ASSERT_TRUE(constant);
  EXPECT_EQ(*constant, (FrameKey::Constant{0x5A, 0x3C, 0x9E, 0x17}));
  // These are empty, one digit short, one too long, ended by a letter that is not hex, and eight
  // characters long but with an "0x" prefix.
  for (const char* bad : {"", "5a3c9e1", "5a3c9e170", "5a3c9e1g", "0x5a3c9e"})
    EXPECT_FALSE(FrameKey::parse(bad)) << bad;
  EXPECT_TRUE(FrameKey::parse(FrameKey::kDefaultConstant));
}

TEST(FrameKey, DigestOfConstantThenLittleEndianFields) {
  uint8_t key[16];
  FrameKey::derive({0x5A, 0x3C, 0x9E, 0x17}, 10, 0x01020304, 1, 21, key);
  // After the constant come the fields, lowest byte first: 10 in two bytes, 0x01020304 in four as
  // 4, 3, 2, 1, then 1 in one byte and 21 in four. That makes 4 + 2 + 4 + 1 + 4 = 15 bytes.
  const uint8_t input[15] = {0x5A, 0x3C, 0x9E, 0x17, 10, 0, 4, 3, 2, 1, 1, 21, 0, 0, 0};
  gh::MD5 md5;
  md5.update(input, sizeof input);
  uint8_t expected[16];
  md5.digest(expected);
  EXPECT_EQ(toHex(key, 16), toHex(expected, 16));
}

TEST(FrameKey, ReadsTheSettingWithoutLoggingIt) {
  TempDir dir;
  gh::SettingsStore store(dir.file("s.db"));
  // With nothing stored yet, the default constant is used. A stored value that cannot be parsed
  // gives no key instead of falling back to it.
  EXPECT_EQ(FrameKey::fromSettings(store), FrameKey::parse(FrameKey::kDefaultConstant));
  store.setString(FrameKey::kSettingKey, "01020304");
  EXPECT_EQ(FrameKey::fromSettings(store), (FrameKey::Constant{1, 2, 3, 4}));

  // Eight characters long, so it is refused for its letters and not its length. The log must name
  // the setting but never show its value.
  store.setString(FrameKey::kSettingKey, "secret-x");
  LogCapture logs;
  EXPECT_FALSE(FrameKey::fromSettings(store));
  EXPECT_TRUE(logs.contains(FrameKey::kSettingKey));
  EXPECT_FALSE(logs.contains("secret-x"));
}

TEST(mytea, WholeBuffersMatchBlockByBlock) {
  const Bytes key = fromHex("0123456712345678234567893456789a");
  for (bool networkOrder : {false, true}) {
    TEA tea(key.data(), 32, networkOrder);
    mytea buffers(key.data(), 32, networkOrder);
    for (int blocks : {1, 3, 7, 16, 17, 37}) {
      Bytes plain(static_cast<size_t>(8 * blocks));
      // Values wrap at 256: for i = 7, 270 becomes 14. Neighbouring blocks therefore differ, and
      // swapping two of them would show.
      for (size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<uint8_t>(i * 37 + 11);
      Bytes expected(plain.size()), out(plain.size()), back(plain.size());
      // The expected result is built one block at a time with TEA, so the buffer version must give
      // the same bytes at every tested length. As all lengths are multiples of 8, no filler is
      // added.
      for (size_t at = 0; at < plain.size(); at += 8) tea.encrypt(plain.data() + at, expected.data() + at);
      int n = static_cast<int>(plain.size());
      ASSERT_EQ(buffers.encrypt_buf(plain.data(), n, out.data(), n), n);
      EXPECT_EQ(out, expected) << blocks << " blocks";
      ASSERT_EQ(buffers.decrypt_buf(out.data(), n, back.data(), n), n);
      EXPECT_EQ(back, plain) << blocks << " blocks";
    }
  }
}

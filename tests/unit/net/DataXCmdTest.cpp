/*
 * Checks command frames byte by byte and by sending them from one DataXCmd into another. A frame
 * is a 19-byte header followed by a body that is clear under flag 0 and enciphered under flag 1.
 * On the sending side a command gets its record first, then is asked for its length, then encodes
 * into an area of that length. On the receiving side decode_header comes before decode_body, which
 * is handed the bytes from offset 19. The settings store supplies the key constant unless a
 * command is given one explicitly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "net/DataXCmd.h"
#include "net/GameVersion.h"
#include "net/XLDataX.h"
#include "net/mytea.h"
#include "platform/SettingsStore.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using gh::DataXCmd;
using gh::FrameKey;
using gh::XLDataX;
using Bytes = std::vector<uint8_t>;

namespace {

// Every frame test reads the key constant from a store of its own.
class Frame : public testing::Test {
 protected:
  void SetUp() override { gh::SettingsStore::openShared(dir_.file("settings.db")); }

  // The area is sized from the command itself because encode refuses a size that is even one byte
  // off.
  static Bytes encode(DataXCmd& cmd) {
    Bytes frame(static_cast<size_t>(cmd.header_length() + cmd.body_length()));
    EXPECT_TRUE(cmd.encode(frame.data(), static_cast<int>(frame.size())));
    return frame;
  }

  // The command takes over the new record, and the caller owns the returned command.
  static DataXCmd* ping(uint8_t flag) {
    auto* cmd = new DataXCmd("c77", flag);
    cmd->set_datax(new XLDataX);
    return cmd;
  }

  // gtest builds a new fixture for each test, so a setting written by one test does not reach the
  // next.
  TempDir dir_;
};

}  // namespace

TEST_F(Frame, ClearPingBytes) {
  std::unique_ptr<DataXCmd> cmd(ping(0));
  // 21 is 8 zero bytes, a 4-byte name length, the 3 bytes of "c77" and the 6-byte empty record.
  EXPECT_EQ(cmd->body_length(), 21);
  Bytes frame = encode(*cmd);
  EXPECT_EQ(
      frame,
      (Bytes{0x3C, 0x67, 0x2E, 0x94, 0, 10, 0, 0, 0, 20, 0, 0, 0,   0,   0x15, 0,    0,    0, 0x15,  //
             0,    0,    0,    0,    0, 0,  0, 0, 0, 0,  0, 3, 'c', '7', '7',  0x38, 0x5A, 0, 0,    0, 0}));
}

TEST_F(Frame, EncipheredPingIsFilledWithSixes) {
  std::unique_ptr<DataXCmd> cmd(ping(1));
  // The cipher works on blocks of 8, so the 21 plain bytes are filled up to 24.
  ASSERT_EQ(cmd->body_length(), 24);
  EXPECT_EQ(cmd->plain_length(), 21);
  Bytes frame = encode(*cmd);
  // Offset 10 holds the flag, 11 to 14 the body length as sent and 15 to 18 the length before
  // filling. The receiver needs both to tell the three fill bytes from content.
  EXPECT_EQ(Bytes(frame.begin() + 10, frame.begin() + 19), (Bytes{1, 0, 0, 0, 24, 0, 0, 0, 21}));

  uint8_t key[16];
  ASSERT_TRUE(cmd->get_cipher_key(key));
  Bytes plain(24);
  ASSERT_EQ(gh::mytea(key, 32, false).decrypt_buf(frame.data() + 19, 24, plain.data(), 24), 24);
  EXPECT_EQ(plain, (Bytes{0,   0,   0,   0,    0,    0, 0, 0, 0, 0,   0,   3,
                          'c', '7', '7', 0x38, 0x5A, 0, 0, 0, 0, '6', '6', '6'}));
}

TEST_F(Frame, EncodeNeedsTheExactSize) {
  std::unique_ptr<DataXCmd> cmd(ping(1));
  Bytes area(19 + 24 + 1);
  EXPECT_FALSE(cmd->encode(area.data(), 19 + 24 + 1));
  EXPECT_FALSE(cmd->encode(area.data(), 19 + 24 - 1));
  EXPECT_TRUE(cmd->encode(area.data(), 19 + 24));
  DataXCmd badFlag("c77", 2);
  // An unsupported flag shows up as body length 0, and encode then fails even for an area of just
  // the header's 19 bytes.
  EXPECT_EQ(badFlag.body_length(), 0);
  EXPECT_FALSE(badFlag.encode(area.data(), 19));
}

TEST_F(Frame, AppVersionComesFromTheProcessValue) {
  int saved = g_game_version;
  g_game_version = 0x01020304;
  DataXCmd cmd("c77", 0);
  // Restoring the global before the check shows that the constructor took the value, and keeps the
  // change from leaking into other tests.
  g_game_version = saved;
  EXPECT_EQ(cmd.app_version(), 0x01020304);
}

TEST_F(Frame, HeaderChecks) {
  std::unique_ptr<DataXCmd> cmd(ping(1));
  const Bytes good = encode(*cmd);
  struct Case {
    const char* what;
    int at;
    uint8_t value;
    bool accepted;
  } cases[] = {
      {"as sent", 0, 0x3C, true},
      {"protocol version 11", 5, 11, true},
      {"protocol version 12", 5, 12, false},
      {"protocol version 9", 5, 9, false},
      {"marker", 3, 0x95, false},
      {"flag 0", 10, 0, true},
      {"flag 2", 10, 2, false},
  };
  // Each case changes one byte of a good frame and uses a new command, so no state carries over.
  // Flag 0 passes although the lengths still read 24 and 21: the header check does not compare
  // them.
  for (const Case& c : cases) {
    Bytes frame = good;
    frame[static_cast<size_t>(c.at)] = c.value;
    DataXCmd in;
    EXPECT_EQ(in.decode_header(frame.data(), static_cast<int>(frame.size())), c.accepted) << c.what;
  }
  DataXCmd in;
  // 19 bytes, the header alone, are enough; the body need not have arrived yet.
  EXPECT_FALSE(in.decode_header(good.data(), 18));
  ASSERT_TRUE(in.decode_header(good.data(), 19));
  EXPECT_EQ(in.protocol_version(), 10);
  EXPECT_EQ(in.cipher_flag(), 1);
  EXPECT_EQ(in.body_length(), 24);
  EXPECT_EQ(in.plain_length(), 21);
  int32_t bodyLength = 0;
  ASSERT_TRUE(DataXCmd::peek_body_length(good.data(), 19, bodyLength));
  EXPECT_EQ(bodyLength, 24);
  EXPECT_FALSE(in.encode(Bytes(43).data(), 43)) << "a received command is not sent again";
}

TEST_F(Frame, RoundTripsBothFlags) {
  for (uint8_t flag : {0, 1}) {
    auto* record = new XLDataX;
    record->PutInt(64937, 46001);
    // -189 becomes tag 65347 as an unsigned 16-bit value.
    record->PutUTF8String(static_cast<uint16_t>(-189), "02:00:00:00:00:00", 17);
    DataXCmd out("c74", flag);
    out.set_user_id(1001);
    out.set_datax(record);
    Bytes frame = encode(out);

    DataXCmd in;
    ASSERT_TRUE(in.decode_header(frame.data(), static_cast<int>(frame.size())));
    ASSERT_TRUE(in.decode_body(frame.data() + 19, static_cast<int>(frame.size()) - 19)) << int(flag);
    EXPECT_EQ(in.get_cmd_name(), "c74");
    EXPECT_EQ(in.user_id(), 1001);
    ASSERT_NE(in.get_datax(), nullptr);
    int32_t provider = 0;
    EXPECT_TRUE(in.get_datax()->GetInt(64937, provider));
    EXPECT_EQ(provider, 46001);
    // reset_datax hands the record to the caller, who must delete it, and leaves the command
    // without one.
    std::unique_ptr<gh::IDataXBase> taken(in.reset_datax());
    EXPECT_EQ(in.get_datax(), nullptr);
    EXPECT_NE(taken, nullptr);
  }
}

TEST_F(Frame, BodiesThatDoNotRead) {
  std::unique_ptr<DataXCmd> cmd(ping(1));
  Bytes frame = encode(*cmd);
  DataXCmd cut;
  ASSERT_TRUE(cut.decode_header(frame.data(), 19));
  EXPECT_FALSE(cut.decode_body(frame.data() + 19, 23)) << "not a multiple of 8";

  // Under another constant the body deciphers to garbage: no check, an odd name, no record.
  DataXCmd wrongKey;
  wrongKey.set_key_constant({1, 2, 3, 4});
  ASSERT_TRUE(wrongKey.decode_header(frame.data(), 19));
  EXPECT_TRUE(wrongKey.decode_body(frame.data() + 19, 24));
  EXPECT_NE(wrongKey.get_cmd_name(), "c77");
  EXPECT_EQ(wrongKey.get_datax(), nullptr);

  // A clear body with no record: the command still reads, with a null record.
  DataXCmd bare("n74", 0);
  Bytes clear = encode(bare);
  DataXCmd in;
  ASSERT_TRUE(in.decode_header(clear.data(), 19));
  ASSERT_TRUE(in.decode_body(clear.data() + 19, static_cast<int>(clear.size()) - 19));
  EXPECT_EQ(in.get_cmd_name(), "n74");
  EXPECT_EQ(in.get_datax(), nullptr);
  // An empty body is accepted and clears the name left by the previous decode.
  EXPECT_TRUE(in.decode_body(nullptr, 0));
  EXPECT_EQ(in.get_cmd_name(), "");
}

TEST_F(Frame, KeyConstantComesFromTheSettingsStore) {
  std::unique_ptr<DataXCmd> withDefault(ping(1));
  Bytes frameDefault = encode(*withDefault);

  gh::SettingsStore::instance().setString(FrameKey::kSettingKey, "0badf00d");
  std::unique_ptr<DataXCmd> withSetting(ping(1));
  Bytes frameSetting = encode(*withSetting);
  EXPECT_NE(frameDefault, frameSetting);

  DataXCmd explicitConstant("c77", 1);
  explicitConstant.set_datax(new XLDataX);
  explicitConstant.set_key_constant(*FrameKey::parse("0badf00d"));
  // Equal frames show that the stored text and the explicit constant lead to the same key, and
  // that enciphering the same input twice gives the same bytes.
  EXPECT_EQ(encode(explicitConstant), frameSetting);

  gh::SettingsStore::instance().setString(FrameKey::kSettingKey, "nonsense");
  const LogCapture quiet;
  std::unique_ptr<DataXCmd> unusable(ping(1));
  // With a setting that cannot be parsed, a flag 1 command reports length 0 instead of falling
  // back to the default constant.
  EXPECT_EQ(unusable->body_length(), 0);
  DataXCmd in;
  // The header is not enciphered, so it still reads without a usable key; only the body fails.
  ASSERT_TRUE(in.decode_header(frameSetting.data(), 19));
  EXPECT_FALSE(in.decode_body(frameSetting.data() + 19, 24));
}

TEST_F(Frame, LargeBodiesUseTheHeap) {
  std::string big(20000, 'x');
  auto* record = new XLDataX;
  record->PutBytes(1, reinterpret_cast<const uint8_t*>(big.data()), static_cast<int>(big.size()));
  DataXCmd out("s744", 1);
  out.set_datax(record);
  Bytes frame = encode(out);
  DataXCmd in;
  ASSERT_TRUE(in.decode_header(frame.data(), 19));
  ASSERT_TRUE(in.decode_body(frame.data() + 19, static_cast<int>(frame.size()) - 19));
  int n = 0;
  ASSERT_NE(in.get_datax(), nullptr);
  // A null destination asks for the size alone.
  EXPECT_TRUE(in.get_datax()->GetBytes(1, nullptr, n));
  EXPECT_EQ(n, 20000);
}

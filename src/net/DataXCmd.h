#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "net/AutoByteBuf.h"
#include "net/CmdBase.h"
#include "net/FrameKey.h"
#include "net/IDataXBase.h"

namespace gh {

// A command frame of the hall-server protocol, in both directions.
//
// Header, 19 bytes, big-endian: marker 3C 67 2E 94; protocol version (short, 10 when sending);
// app version (int); cipher flag (byte, 0 clear, 1 TEA); body length on the wire (int); plain
// length (int). Plain body: user id (int64), the command name (int n, then n bytes), then the
// tagged record or nothing. With flag 1 the body is the plain body filled up with '6' to a multiple
// of 8 and enciphered with a key derived from the header (see FrameKey).
//
// Sending:
//   auto* record = new XLDataX;
//   record->PutInt(65237, gameId);
//   DataXCmd cmd("c74", 1);               // app version = g_game_version now
//   cmd.set_user_id(userId);
//   cmd.set_datax(record);                 // the command owns it
//   std::vector<uint8_t> frame(cmd.header_length() + cmd.body_length());
//   if (cmd.encode(frame.data(), static_cast<int>(frame.size()))) { /* send frame */ }
// The body is built once, on the first body_length() or encode(); later changes to the record are
// not seen (the setters below rebuild it).
//
// Receiving one whole frame (its length known from peek_body_length on the first 19 bytes):
//   DataXCmd cmd;
//   if (cmd.decode_header(frame, n) && cmd.decode_body(frame + 19, n - 19)) {
//     const IDataXBase* record = cmd.get_datax();   // may be null: no record decoded
//   }
// decode_body has no integrity check: under a wrong key it yields a garbage or empty name.
// A received command is for reading: body_length() gives the header's (then the body's) length and
// encode() refuses it.
class DataXCmd : public CmdBase {
 public:
  static constexpr int kHeaderLength = 19;
  static constexpr int32_t kMarker = 1013395092;  // 3C 67 2E 94
  static constexpr int16_t kProtocolVersion = 10;
  static constexpr int kRounds = 32;

  // An empty command to decode into (flag 0).
  DataXCmd();
  // A command to send: protocol version 10, the app version of g_game_version, no record.
  DataXCmd(const std::string& name, uint8_t cipherFlag);
  ~DataXCmd() override;
  DataXCmd(const DataXCmd&) = delete;
  DataXCmd& operator=(const DataXCmd&) = delete;

  // The body length that a frame header declares on the wire, as the stream is cut: the body
  // length field for flag 1, the plain length field otherwise. False for fewer than 19 bytes.
  static bool peek_body_length(const uint8_t* header, int n, int32_t& bodyLength);

  const std::string& get_cmd_name() const override;
  int header_length() const override;
  // Builds the body when it has not been built yet; its length on the wire (0 when it cannot be built).
  int body_length() override;
  // True when n >= 19, the marker matches, the flag is 0 or 1 and the protocol version 10 or 11.
  bool decode_header(const uint8_t* bytes, int n) override;
  // The n bytes after the header: deciphered when the header's flag is 1 (false when n is not a
  // multiple of 8 or no key can be derived), then read as user id, name and record.
  bool decode_body(const uint8_t* bytes, int n) override;
  // Writes header and body; n must be exactly 19 + body_length(). False for a received command.
  bool encode(uint8_t* area, int n) override;

  // Deletes the record held so far and takes ownership of record (may be null).
  void set_datax(IDataXBase* record);
  // Gives the record up: the caller owns what is returned.
  IDataXBase* reset_datax();
  // The record, still owned by the command; null when there is none.
  const IDataXBase* get_datax() const { return record_.get(); }

  // The 16-byte key of this frame, from its header fields; false when the constant is unusable.
  bool get_cipher_key(uint8_t key16[16]) const;
  // Uses this constant instead of the settings store's (tools that are given it, tests).
  void set_key_constant(const FrameKey::Constant& constant) { keyConstant_ = constant; }

  void set_user_id(int64_t userId);
  void set_app_version(int32_t appVersion);
  void set_protocol_version(int16_t protocolVersion);

  int16_t protocol_version() const { return protocolVersion_; }
  int32_t app_version() const { return appVersion_; }
  uint8_t cipher_flag() const { return cipherFlag_; }
  int32_t plain_length() const { return plainLength_; }
  int64_t user_id() const { return userId_; }

 private:
  bool buildBody();
  void dropBody() { bodyReady_ = false; }

  const int headerLength_ = kHeaderLength;
  int16_t protocolVersion_ = kProtocolVersion;
  int32_t appVersion_ = 0;
  uint8_t cipherFlag_ = 0;
  int32_t bodyLength_ = 0;
  int32_t plainLength_ = 0;
  int64_t userId_ = 0;
  std::string name_;
  std::unique_ptr<IDataXBase> record_;
  AutoByteBuf<16384u> body_;     // the body exactly as it goes on the wire (plain once received)
  uint8_t* bodyData_ = nullptr;  // the area body_ handed out last
  bool bodyReady_ = false;       // a body to send has been built
  bool received_ = false;        // a header or body was decoded: the command is for reading only
  std::optional<FrameKey::Constant> keyConstant_;
};

}  // namespace gh

/*
 * Turns a command into one wire frame and back. For sending, buildBody() lays user id, name and
 * record into body_ and enciphers them there when the flag is 1; encode() then writes the header
 * and copies that body behind it. For receiving, decode_header() must run before decode_body(),
 * because the flag, versions and plain length it stores decide whether and with which key the body
 * is deciphered. Both directions share these fields, and received_ keeps a decoded command from
 * being sent.
 */
#include "net/DataXCmd.h"

#include <climits>
#include <cstring>

#include "net/FixedBuffer.h"
#include "net/GameVersion.h"
#include "net/XLDataX.h"
#include "net/mytea.h"
#include "platform/SettingsStore.h"

namespace gh {

namespace {

// These positions follow the order of the puts in encode(): 4 + 2 + 4 bytes precede the flag at
// 10, its one byte puts the body length at 11, and 4 more put the plain length at 15.
constexpr int kOffsetFlag = 10;
constexpr int kOffsetBodyLength = 11;
constexpr int kOffsetPlainLength = 15;

int32_t readInt(const uint8_t* p) {
  FixedBuffer buf(p, 4);
  return buf.get_int();
}

}  // namespace

DataXCmd::DataXCmd() = default;

DataXCmd::DataXCmd(const std::string& name, uint8_t cipherFlag)
    : appVersion_(g_game_version), cipherFlag_(cipherFlag), name_(name) {}

DataXCmd::~DataXCmd() = default;

bool DataXCmd::peek_body_length(const uint8_t* header, int n, int32_t& bodyLength) {
  if (!header || n < kHeaderLength) return false;
  bodyLength = readInt(header + (header[kOffsetFlag] == 1 ? kOffsetBodyLength : kOffsetPlainLength));
  return true;
}

const std::string& DataXCmd::get_cmd_name() const { return name_; }

int DataXCmd::header_length() const { return headerLength_; }

int DataXCmd::body_length() {
  if (received_) return bodyLength_;
  if (!bodyReady_ && !buildBody()) return 0;
  return bodyLength_;
}

void DataXCmd::set_datax(IDataXBase* record) { record_.reset(record); }

IDataXBase* DataXCmd::reset_datax() { return record_.release(); }

void DataXCmd::set_user_id(int64_t userId) {
  userId_ = userId;
  dropBody();
}

void DataXCmd::set_app_version(int32_t appVersion) {
  appVersion_ = appVersion;
  dropBody();
}

void DataXCmd::set_protocol_version(int16_t protocolVersion) {
  protocolVersion_ = protocolVersion;
  dropBody();
}

// The key depends on plainLength_, so that must be current first: buildBody() takes it from the
// plain body, decode_header() from the header.
bool DataXCmd::get_cipher_key(uint8_t key16[16]) const {
  std::optional<FrameKey::Constant> constant =
      keyConstant_ ? keyConstant_ : FrameKey::fromSettings(SettingsStore::instance());
  if (!constant) return false;
  FrameKey::derive(*constant, protocolVersion_, appVersion_, cipherFlag_, plainLength_, key16);
  return true;
}

bool DataXCmd::buildBody() {
  bodyLength_ = 0;
  if (cipherFlag_ > 1) return false;
  size_t recordLength = record_ ? static_cast<size_t>(record_->EncodedLength()) : 0;
  // User id 8 and name length field 4, then the name and record: "c74" without a record gives 8 +
  // 4 + 3 = 15, and an area of 16 when enciphered.
  size_t plainSize = 8 + 4 + name_.size() + recordLength;
  // The margin of 16 keeps the rounded-up area size within an int.
  if (plainSize > static_cast<size_t>(INT_MAX - 16)) return false;
  // Enciphered in place: the area has room for the filler of the last block.
  size_t areaSize = cipherFlag_ ? (plainSize + 15) / 16 * 16 : plainSize;
  uint8_t* area = bodyData_ = body_.get_buffer(areaSize);
  if (!area) return false;

  FixedBuffer plain(area, static_cast<int>(plainSize));
  plain.put_int64(userId_);
  plain.put_string(name_);
  if (record_) {
    // Encode reports false when the record fills its area exactly, as it does here: go by n.
    int written = plain.remain_len();
    record_->Encode(plain.writable_cursor(), written);
    plain.skip(written);
  }
  plainLength_ = plain.offset();

  if (cipherFlag_ == 0) {
    bodyLength_ = plainLength_;
  } else {
    uint8_t key[16];
    if (!get_cipher_key(key)) return false;
    int written =
        mytea(key, kRounds, false).encrypt_buf(area, plainLength_, area, static_cast<int>(areaSize));
    bodyLength_ = written > 0 ? written : 0;
  }
  // A failed encipherment leaves the length 0 and the body unbuilt, so the next body_length()
  // tries again.
  bodyReady_ = bodyLength_ > 0;
  return bodyReady_;
}

bool DataXCmd::encode(uint8_t* area, int n) {
  // body_length() must come before the comparison with n, since it may build the body and set
  // bodyLength_.
  if (received_ || !area || body_length() <= 0 || n != kHeaderLength + bodyLength_) return false;
  FixedBuffer header(area, kHeaderLength);
  header.put_int(kMarker);
  header.put_short(protocolVersion_);
  header.put_int(appVersion_);
  header.put_byte(cipherFlag_);
  header.put_int(bodyLength_);
  header.put_int(plainLength_);
  std::memcpy(area + kHeaderLength, bodyData_, static_cast<size_t>(bodyLength_));
  return true;
}

bool DataXCmd::decode_header(const uint8_t* bytes, int n) {
  if (!bytes || n < kHeaderLength) return false;
  FixedBuffer header(bytes, kHeaderLength);
  if (header.get_int() != kMarker) return false;
  int16_t protocolVersion = header.get_short();
  int32_t appVersion = header.get_int();
  uint8_t cipherFlag = header.get_byte();
  if (cipherFlag > 1 || (protocolVersion != 10 && protocolVersion != 11)) return false;
  // Fields are stored only after the checks, so a refused header leaves the command unchanged.
  protocolVersion_ = protocolVersion;
  appVersion_ = appVersion;
  cipherFlag_ = cipherFlag;
  bodyLength_ = header.get_int();
  plainLength_ = header.get_int();
  received_ = true;
  return true;
}

bool DataXCmd::decode_body(const uint8_t* bytes, int n) {
  if (n < 0 || (n > 0 && !bytes)) return false;
  name_.clear();
  record_.reset();
  userId_ = 0;
  // For n == 0 this is the inline area, not null, so an empty body decodes to user id 0 and an
  // empty name.
  uint8_t* area = bodyData_ = body_.get_buffer(static_cast<size_t>(n));
  if (!area) return false;
  if (cipherFlag_ == 1) {
    uint8_t key[16];
    if (n % 8 != 0 || !get_cipher_key(key)) return false;
    mytea(key, kRounds, false).decrypt_buf(bytes, n, area, n);
    // Replaced only once the key is derived from the header's value; from here the length includes
    // the filler.
    plainLength_ = n;
  } else if (n > 0) {
    std::memcpy(area, bytes, static_cast<size_t>(n));
  }
  bodyLength_ = n;
  received_ = true;

  FixedBuffer plain(static_cast<const uint8_t*>(area), n);
  userId_ = plain.get_int64();
  name_ = plain.get_string();
  int rest = plain.remain_len();
  record_.reset(XLDataX::DecodeFrom(plain.cursor(), rest));
  return true;
}

}  // namespace gh

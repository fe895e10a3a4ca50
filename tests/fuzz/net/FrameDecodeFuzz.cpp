// Any bytes as a received frame: the header, then the bytes after it as the body, as the
// connection driver hands them over.
#include <cstdint>
#include <memory>

#include "net/DataXCmd.h"
#include "net/XLDataX.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  int n = static_cast<int>(size);
  gh::DataXCmd cmd;
  cmd.set_key_constant(*gh::FrameKey::parse(gh::FrameKey::kDefaultConstant));
  if (!cmd.decode_header(data, n)) return 0;
  int32_t declared = 0;
  gh::DataXCmd::peek_body_length(data, n, declared);
  if (!cmd.decode_body(data + gh::DataXCmd::kHeaderLength, n - gh::DataXCmd::kHeaderLength)) return 0;
  if (const gh::IDataXBase* record = cmd.get_datax()) {
    std::unique_ptr<gh::IDataXBase> copy(record->Clone());
    if (copy->EncodedLength() < 6) __builtin_trap();
  }
  return 0;
}

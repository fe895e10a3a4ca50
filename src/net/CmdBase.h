#pragma once
#include <cstdint>
#include <string>

namespace gh {

// One command of the hall-server protocol, as one frame: a fixed header and a body.
class CmdBase {
 public:
  virtual ~CmdBase() = default;
  virtual const std::string& get_cmd_name() const = 0;
  virtual int header_length() const = 0;
  virtual int body_length() = 0;
  virtual bool decode_header(const uint8_t* bytes, int n) = 0;
  virtual bool decode_body(const uint8_t* bytes, int n) = 0;
  virtual bool encode(uint8_t* area, int n) = 0;
};

}  // namespace gh

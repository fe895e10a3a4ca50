#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "net/XLDataX.h"

namespace gh {

// Tagged records as JSON, for people who read captured traffic.
//
// A record is an object from the decimal tag to [kind, value]:
//   "short", "int"     a number                "int64"    a number, or a decimal string
//   "float"            a number, or "nan", "inf", "-inf"
//   "bytes"            lower-case hex          "utf8", "wstring"   a string
//   "record"           an object like this one
//   "ints", "int64s"   arrays of numbers (int64s may hold decimal strings)
//   "records"          an array of objects
// Printing gives the tags in ascending order; UTF-8 items that are not valid UTF-8 print with
// replacement characters.
class RecordJson {
 public:
  using Json = nlohmann::ordered_json;

  // Null, with a message naming the tag, when the JSON does not describe a record.
  static std::unique_ptr<XLDataX> fromJson(const Json& json, std::string& error);
  static Json toJson(const XLDataX& record);

 private:
  static bool fill(XLDataX& record, const Json& json, int depth, std::string& error);
  static bool putItem(XLDataX& record, uint16_t tag, const std::string& kind, const Json& value, int depth,
                      std::string& error);
  static Json item(const XLDataX& record, uint16_t tag);
};

}  // namespace gh

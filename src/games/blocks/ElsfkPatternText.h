#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace gh {

// Reads the reviewable text form of a pattern table:
//
//   # comment (also after a line's text)
//   level 1
//   0001111000      <- drawn as seen in the well: top row first,
//   0000000000
//   1111001111
//   0000000000      <- the last line of a block is row 0, the bottom
//
// The rows come back bottom first. A level whose block holds a row that is not 10 digits, no rows,
// more rows than the well, or a number already given is refused with a log line; the rest load.
class ElsfkPatternText {
 public:
  using Table = std::map<int, std::vector<std::string>>;
  static Table parse(std::string_view text, const char* tableName);
};

}  // namespace gh

/*
 * Reads the level game's boards from a text asset and writes them back in the same form. load()
 * fetches the text, parse() turns it into layouts, and load() then checks that the full number of
 * levels is there. A failure goes through fail(), which drops the levels already read, so a partly
 * read set is never kept.
 */
#include "games/stars/StarLayouts.h"

#include <sstream>

#include "games/stars/StarBoard.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"

namespace gh {
namespace {
constexpr int kSide = 10;

bool isSkipped(const std::string& line) {
  // Counting '\r' as blank lets empty lines with Windows line ends be skipped too.
  const size_t first = line.find_first_not_of(" \t\r");
  return first == std::string::npos || line[first] == '#';
}

// One token of a row: a colour digit or '.', else -1.
int valueOf(const std::string& token) {
  if (token == ".") return StarBoard::kLayoutEmpty;
  if (token.size() == 1 && token[0] >= '0' && token[0] <= '4') return token[0] - '0';
  return -1;
}
}  // namespace

bool StarLayouts::fail(const std::string& message) {
  layouts_.clear();
  error_ = message;
  log("StarLayouts: %s", message.c_str());
  return false;
}

bool StarLayouts::load(const std::string& assetName) {
  const std::optional<std::string> text = FileUtils::instance().getStringFromFile(assetName);
  if (!text) return fail("cannot read " + assetName);
  if (!parse(*text)) return false;
  // A file cut at a level boundary parses; it is still not the game's content.
  if (count() != kLevelCount)
    return fail(assetName + " holds " + std::to_string(count()) + " of " + std::to_string(kLevelCount) +
                " levels");
  return true;
}

bool StarLayouts::parse(const std::string& text) {
  layouts_.clear();
  error_.clear();
  std::istringstream lines(text);
  std::string line;
  int lineNumber = 0;
  // Starting at a full count makes the first line that is not skipped a level heading.
  int rowsRead = kSide;  // rows of the current level read so far
  while (std::getline(lines, line)) {
    ++lineNumber;
    if (isSkipped(line)) continue;
    const std::string where = "line " + std::to_string(lineNumber) + ": ";
    std::istringstream tokens(line);
    if (rowsRead == kSide) {
      std::string word;
      int number = 0;
      std::string rest;
      // The last test refuses anything after the number, such as "level 3 x".
      if (!(tokens >> word >> number) || word != "level" || (tokens >> rest))
        return fail(where + "expected 'level " + std::to_string(count() + 1) + "'");
      if (number != count() + 1) return fail(where + "level " + std::to_string(number) + " out of order");
      layouts_.emplace_back();
      rowsRead = 0;
      continue;
    }
    // The text shows the top row first, while row 0 is the bottom: the first line read goes to row
    // 9 and the tenth to row 0.
    const int row = kSide - 1 - rowsRead;
    int column = 0;
    std::string token;
    while (tokens >> token) {
      const int value = valueOf(token);
      if (value < 0) return fail(where + "bad value '" + token + "'");
      // Checked before the write, so an eleventh value cannot land in another column or past the
      // array.
      if (column == kSide) return fail(where + "more than 10 values in a row");
      layouts_.back()[column * kSide + row] = value;
      ++column;
    }
    if (column != kSide) return fail(where + "fewer than 10 values in a row");
    ++rowsRead;
  }
  // Catches a text that ends inside a level; within the text, a heading that comes too early
  // already fails as a bad value.
  if (rowsRead != kSide) return fail("level " + std::to_string(count()) + " has fewer than 10 rows");
  if (layouts_.empty()) return fail("no levels");
  return true;
}

const StarLayout* StarLayouts::layout(int level) const {
  if (level < 1 || level > count()) return nullptr;
  return &layouts_[level - 1];
}

std::string StarLayouts::format(int level, const StarLayout& layout) {
  std::string text = "level " + std::to_string(level) + "\n";
  // Rows go from top to bottom as parse() expects them, so a written layout reads back into the
  // same cells.
  for (int row = kSide - 1; row >= 0; --row) {
    for (int column = 0; column < kSide; ++column) {
      const int value = layout[column * kSide + row];
      if (column > 0) text += ' ';
      text += value == StarBoard::kLayoutEmpty ? '.' : static_cast<char>('0' + value);
    }
    text += '\n';
  }
  return text;
}

}  // namespace gh

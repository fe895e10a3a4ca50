/*
 * Turns one line of a level file into a starting grid, finding the line by arithmetic instead of
 * by searching for line ends. Request checks come first, then the length check, the parse and the
 * solvability test, and each failure returns its own status or shares the one for damage. The
 * caller's grid is assigned only after the last test passes.
 */
#include "games/slide/HRLevelReader.h"

#include <vector>

#include "platform/FileUtils.h"
#include "platform/Log.h"

namespace gh {

namespace {

// Splits "a,b,...,\r\n" into exactly count numbers that are a permutation of 0 ... count-1.
bool parseLine(std::string_view line, int count, std::vector<int>& numbers) {
  if (line.size() < 2 || line.substr(line.size() - 2) != "\r\n") return false;
  line.remove_suffix(2);
  std::vector<bool> seen(count, false);
  numbers.clear();
  size_t at = 0;
  while (at < line.size()) {
    int value = 0;
    const size_t start = at;
    // Three digits at most keep the value below 1000, so a long run of digits cannot overflow it.
    // A fourth digit then fails the comma test.
    while (at < line.size() && line[at] >= '0' && line[at] <= '9' && at - start < 3) {
      value = value * 10 + (line[at] - '0');
      ++at;
    }
    if (at == start || at >= line.size() || line[at] != ',') return false;
    ++at;
    if (value >= count || seen[value]) return false;
    seen[value] = true;
    numbers.push_back(value);
  }
  // Values are distinct and below count, so having count of them means none is missing.
  return static_cast<int>(numbers.size()) == count;
}

}  // namespace

std::string HRLevelReader::fileName(int n) { return "leltext/level_set_" + std::to_string(n) + ".txt"; }

int HRLevelReader::lineLength(int n) {
  int length = 2;  // CR LF
  // Each number takes its digits plus a comma. For n = 4 that is 2 + 10 * 2 + 6 * 3 = 40.
  for (int number = 0; number < n * n; ++number)
    length += static_cast<int>(std::to_string(number).size()) + 1;
  return length;
}

HRLevelStatus HRLevelReader::checkRequest(int n, int level) {
  if (!HRGrid::isValidSize(n)) {
    log("HRLevelReader: no level file for grid size %d", n);
    return HRLevelStatus::kBadSize;
  }
  if (level < 1 || level > kLevelCount) {
    log("HRLevelReader: no level %d of size %d", level, n);
    return HRLevelStatus::kBadLevel;
  }
  return HRLevelStatus::kOk;
}

HRLevelStatus HRLevelReader::createGrid(int n, int level, HRGrid& grid) const {
  if (const HRLevelStatus refused = checkRequest(n, level); refused != HRLevelStatus::kOk) return refused;
  const std::optional<std::string> text = files_.getStringFromFile(fileName(n));
  if (!text) {
    log("HRLevelReader: %s is missing", fileName(n).c_str());
    return HRLevelStatus::kMissingFile;
  }
  return readLevel(n, level, *text, grid);
}

HRLevelStatus HRLevelReader::readLevel(int n, int level, std::string_view fileText, HRGrid& grid) {
  // Checked here too because this method can be called directly. A level below 1 would make the
  // unsigned start offset wrap.
  if (const HRLevelStatus refused = checkRequest(n, level); refused != HRLevelStatus::kOk) return refused;
  const size_t length = lineLength(n);
  // Level 3 of size 3 starts at byte 2 * 20 = 40.
  const size_t start = (level - 1) * length;
  if (fileText.size() < start + length) {
    log("HRLevelReader: %s is too short for level %d", fileName(n).c_str(), level);
    return HRLevelStatus::kShortFile;
  }
  std::vector<int> numbers;
  if (!parseLine(fileText.substr(start, length), n * n, numbers)) {
    log("HRLevelReader: %s line %d is damaged", fileName(n).c_str(), level);
    return HRLevelStatus::kDamagedLine;
  }
  HRGrid loaded(n);
  // The file order matches the grid's column order: for n = 3, k = 5 is column 1, row 2, the top
  // of the middle column.
  for (int k = 0; k < n * n; ++k) loaded.setNumber({k / n, k % n}, numbers[k]);
  // A full permutation can still have the wrong parity, which parseLine does not detect.
  if (!loaded.isSolvable()) {
    log("HRLevelReader: %s line %d is damaged: its tiles cannot be slid home", fileName(n).c_str(), level);
    return HRLevelStatus::kDamagedLine;
  }
  grid = loaded;
  return HRLevelStatus::kOk;
}

}  // namespace gh

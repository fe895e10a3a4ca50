#pragma once
#include <string>
#include <string_view>

#include "games/slide/HRGrid.h"

namespace gh {

class FileUtils;

enum class HRLevelStatus { kOk, kBadSize, kBadLevel, kMissingFile, kShortFile, kDamagedLine };

// Reads the starting grids from the level files "leltext/level_set_N.txt".
//
// A file holds 100 lines, line L being level L. A line is the N*N numbers 0 ... N*N-1, each in
// decimal followed by a comma, listed column by column from the left, each column from the bottom
// up, and ends with CR LF; a line whose tiles cannot be slid home is damaged. Every line of a file therefore
// has the same length, which finds line L without scanning the lines before it.
class HRLevelReader {
 public:
  static constexpr int kLevelCount = 100;

  explicit HRLevelReader(const FileUtils& files) : files_(files) {}

  // Reads level `level` of size `n` into `grid`. Anything but kOk leaves `grid` unchanged and
  // writes a log line.
  HRLevelStatus createGrid(int n, int level, HRGrid& grid) const;

  // The same from the text of a whole level file.
  static HRLevelStatus readLevel(int n, int level, std::string_view fileText, HRGrid& grid);

  static std::string fileName(int n);
  // Bytes of one line, CR LF included: 20, 40, 67, 100, 139, 184, 235, 292 for n = 3 ... 10.
  static int lineLength(int n);

 private:
  static HRLevelStatus checkRequest(int n, int level);
  const FileUtils& files_;
};

}  // namespace gh

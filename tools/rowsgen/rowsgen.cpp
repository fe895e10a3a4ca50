// Writes "roles_1.xml" (the four block shapes) and "level_0.xml" (the row patterns) into a folder.
// The patterns come from a fixed seed, so a run always writes the same files.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Random.h"

namespace {

constexpr int kCols = 8;
constexpr int kPatterns = 181;
constexpr long kSeed = 20161209;

enum class Group { Easy, Normal, Hard };

// Cells filled, widest block allowed and whether a block of width 3 or more is required.
struct Difficulty {
  int minCells;
  int maxCells;
  int maxWidth;
  bool needsWide;
};

Group groupOf(int position) {
  if (position <= 29) return Group::Easy;
  if ((position >= 70 && position <= 78) || (position >= 114 && position <= 132) || position >= 176)
    return Group::Hard;
  return Group::Normal;
}

Difficulty difficultyOf(Group group) {
  switch (group) {
    case Group::Easy:
      return {3, 4, 2, false};
    case Group::Normal:
      return {4, 6, 3, false};
    case Group::Hard:
      return {6, 7, 4, true};
  }
  return {4, 6, 3, false};
}

struct Pattern {
  std::vector<int> widths;
  std::vector<int> cols;
};

// Block widths adding up to `cells`, at least two blocks, none wider than maxWidth.
std::vector<int> drawWidths(gh::Random& random, int cells, const Difficulty& difficulty) {
  for (;;) {
    std::vector<int> widths;
    int left = cells;
    while (left > 0) {
      const int width = random.uniformInt(1, std::min(left, difficulty.maxWidth));
      widths.push_back(width);
      left -= width;
    }
    bool wide = false;
    for (int width : widths) wide = wide || width >= 3;
    if (widths.size() >= 2 && (wide || !difficulty.needsWide)) return widths;
  }
}

Pattern drawPattern(gh::Random& random, Group group) {
  const Difficulty difficulty = difficultyOf(group);
  const int cells = random.uniformInt(difficulty.minCells, difficulty.maxCells);
  Pattern pattern;
  pattern.widths = drawWidths(random, cells, difficulty);
  // Spread the empty cells over the gaps before, between and after the blocks.
  std::vector<int> gaps(pattern.widths.size() + 1, 0);
  for (int empty = kCols - cells; empty > 0; --empty)
    ++gaps[random.uniformInt(0, static_cast<int>(gaps.size()) - 1)];
  int col = gaps[0];
  for (size_t n = 0; n < pattern.widths.size(); ++n) {
    pattern.cols.push_back(col);
    col += pattern.widths[n] + gaps[n + 1];
  }
  return pattern;
}

std::string joined(const std::vector<int>& values) {
  std::ostringstream text;
  for (size_t n = 0; n < values.size(); ++n) text << (n ? "," : "") << values[n];
  return text.str();
}

std::string levelLine(int position, const Pattern& pattern) {
  std::vector<int> shapes;
  for (int width : pattern.widths) shapes.push_back(width - 1);  // shape index = width - 1
  const std::vector<int> rows(pattern.widths.size(), 0);
  std::ostringstream line;
  line << "  <level id=\"" << position << "\" role_id=\"" << joined(shapes) << "\" row=\"" << joined(rows)
       << "\" col=\"" << joined(pattern.cols) << "\" exit_col=\"0\" exit_row=\"0\"/>\n";
  return line.str();
}

std::string levelFile() {
  gh::Random random(kSeed);
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<levels>\n";
  // Pattern 0 is never drawn as a row: it is a row of one-cell blocks that the hammer rebuilds from.
  xml += levelLine(0, Pattern{std::vector<int>(kCols, 1), {0, 1, 2, 3, 4, 5, 6, 7}});
  for (int position = 1; position < kPatterns; ++position)
    xml += levelLine(position, drawPattern(random, groupOf(position)));
  return xml + "</levels>\n";
}

std::string roleFile() {
  static constexpr const char* kTypes[] = {"one_hor", "two_hor", "three_hor", "four_hor"};
  static constexpr const char* kPictures[] = {"one", "two", "three", "four"};
  std::ostringstream xml;
  xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<roles>\n";
  for (int n = 0; n < 4; ++n)
    xml << "  <role id=\"" << n + 1 << "\" image_name=\"turkeyBlock/block_0/" << kPictures[n]
        << "_0.png\" type=\"" << kTypes[n] << "\" width=\"" << n + 1 << "\" height=\"1\"/>\n";
  xml << "</roles>\n";
  return xml.str();
}

bool write(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  if (!write(folder + "/roles_1.xml", roleFile()) || !write(folder + "/level_0.xml", levelFile())) {
    std::fprintf(stderr, "rowsgen: cannot write into %s\n", folder.c_str());
    return 1;
  }
  return 0;
}

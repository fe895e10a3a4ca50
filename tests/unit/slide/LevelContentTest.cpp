// Checks the committed level files byte by byte, and that every level is solvable, unsolved and
// no easier than the level before it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "games/slide/HRLevelReader.h"
#include "games/slide/solver/EightPuzzleTable.h"
#include "games/slide/solver/LowerBound.h"
#include "platform/FileUtils.h"

namespace gh {
namespace {

const std::string kLevelDir = std::string(GAMEHALL_SOURCE_DIR) + "/assets/hrd/leltext/";

// Numbers of one line in file order, or nothing when the line is not "d,d,...,\r\n".
std::optional<std::vector<int>> numbersOf(const std::string& line) {
  // The line ending is part of the format: a line with a bare "\n" is refused, since the levels
  // are cut out of the file by a fixed length.
  if (line.size() < 2 || line.compare(line.size() - 2, 2, "\r\n") != 0) return std::nullopt;
  std::vector<int> numbers;
  std::string digits;
  for (size_t i = 0; i + 2 < line.size(); ++i) {
    // Three digits at most keep std::stoi far from overflow; the largest number needed is 99, on
    // 10 x 10.
    if (line[i] >= '0' && line[i] <= '9' && digits.size() < 3) {
      // Digits gather here until a comma closes the number. A lone "0" is accepted as the empty
      // cell, but "07" is refused for its leading zero.
      digits += line[i];
    } else if (line[i] == ',' && !digits.empty() && (digits.size() == 1 || digits[0] != '0')) {
      numbers.push_back(std::stoi(digits));
      digits.clear();
    } else {
      return std::nullopt;
    }
  }
  // Digits left over mean that the last number has no comma after it, as in "1,2\r\n".
  if (!digits.empty()) return std::nullopt;
  return numbers;
}

// Reading order (row from the top, then column) of numbers listed column by column from the bottom up.
std::vector<uint8_t> readingOrder(int n, const std::vector<int>& numbers) {
  std::vector<uint8_t> cells(n * n);
  // For n = 3, k = 0 goes to cell 6 (bottom left), k = 2 to cell 0 (top left) and k = 3 to cell 7,
  // the bottom of the second column. The caller must pass at least n * n numbers, as the index is
  // not checked.
  for (int k = 0; k < n * n; ++k) cells[(n - 1 - k % n) * n + k / n] = static_cast<uint8_t>(numbers[k]);
  return cells;
}

// Solvable when the parity of the permutation (empty cell as the last number) equals the parity
// of the empty cell's distance from its home corner.
bool isSolvable(int n, const std::vector<uint8_t>& cells) {
  std::vector<int> order(cells.begin(), cells.end());
  int blank = 0;
  for (int p = 0; p < n * n; ++p) {
    if (order[p] == 0) {
      order[p] = n * n;
      blank = p;
    }
  }
  int transpositions = 0;
  for (int p = 0; p < n * n; ++p) {
    // Each swap puts the number at p into its home cell, so the loop ends once every cycle is
    // undone. This holds only for a permutation: with a duplicate, the swap could exchange two
    // equal numbers for ever.
    while (order[p] != p + 1) {
      std::swap(order[p], order[order[p] - 1]);
      ++transpositions;
    }
  }
  // A move swaps the empty cell with a neighbour, which is one transposition and one step of
  // distance, so both parities flip together and their agreement never changes. At home both are
  // 0.
  const int blankDistance = (n - 1 - blank / n) + (n - 1 - blank % n);
  return transpositions % 2 == blankDistance % 2;
}

bool isHome(const std::vector<uint8_t>& cells) {
  for (size_t p = 0; p + 1 < cells.size(); ++p) {
    if (cells[p] != p + 1) return false;
  }
  return cells.back() == 0;
}

TEST(LevelContent, SolvabilityRuleOnKnownArrangements) {
  EXPECT_TRUE(isSolvable(3, {1, 2, 3, 4, 5, 6, 7, 8, 0}));
  // Swapping 7 and 8 is one transposition while the empty cell is at distance 0, so the parities
  // differ.
  EXPECT_FALSE(isSolvable(3, {1, 2, 3, 4, 5, 6, 8, 7, 0}));
  EXPECT_TRUE(isSolvable(4, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 13, 14, 15, 12}));
  EXPECT_FALSE(isSolvable(4, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 14, 0}));
}

TEST(LevelContent, EveryFileHasOneHundredSolvableUnsolvedLevelsOfFixedLength) {
  for (int n = 3; n <= 10; ++n) {
    const int length = HRLevelReader::lineLength(n);
    const std::optional<std::string> file =
        readWholeFile(kLevelDir + "level_set_" + std::to_string(n) + ".txt");
    ASSERT_TRUE(file) << n;
    // The exact size is asserted before any line is cut, so every substr below stays inside the
    // file and nothing can follow level 100.
    ASSERT_EQ(file->size(), static_cast<size_t>(100 * length)) << n;
    for (int level = 1; level <= 100; ++level) {
      const std::string line = file->substr((level - 1) * length, length);
      const std::optional<std::vector<int>> numbers = numbersOf(line);
      ASSERT_TRUE(numbers && static_cast<int>(numbers->size()) == n * n) << n << " level " << level;
      std::vector<bool> seen(n * n, false);
      for (int number : *numbers) {
        // The range test must come first, as it guards the index into seen. With n * n numbers,
        // all below n * n and none repeated, each appears exactly once, which isSolvable needs in
        // order to end.
        ASSERT_TRUE(number < n * n && !seen[number]) << n << " level " << level;
        seen[number] = true;
      }
      const std::vector<uint8_t> cells = readingOrder(n, *numbers);
      EXPECT_TRUE(isSolvable(n, cells)) << n << " level " << level;
      EXPECT_FALSE(isHome(cells)) << n << " level " << level;
    }
  }
}

TEST(LevelContent, TheReaderLoadsEveryLevelFromTheAssetSearchPath) {
  FileUtils& files = FileUtils::instance();
  files.setAssetRoot(std::string(GAMEHALL_SOURCE_DIR) + "/assets");
  files.addSearchPath("hrd");
  const HRLevelReader reader(files);
  for (int n = 3; n <= 10; ++n) {
    for (int level = 1; level <= 100; ++level) {
      HRGrid grid;
      ASSERT_EQ(reader.createGrid(n, level, grid), HRLevelStatus::kOk) << n << " level " << level;
      EXPECT_EQ(grid.size(), n);
      EXPECT_FALSE(grid.hadOver()) << n << " level " << level;
    }
  }
}

// Expects the file to exist and each line to parse, because the optionals are dereferenced
// directly; the test of the files' format asserts both.
std::vector<PuzzleState> levelsOf(int n) {
  const std::string file = *readWholeFile(kLevelDir + "level_set_" + std::to_string(n) + ".txt");
  const int length = HRLevelReader::lineLength(n);
  std::vector<PuzzleState> levels;
  for (int level = 0; level < 100; ++level) {
    levels.emplace_back(n, readingOrder(n, *numbersOf(file.substr(level * length, length))));
  }
  return levels;
}

TEST(LevelContent, ThreeByThreeLevelsNeedNoFewerOptimalMovesThanTheLevelBefore) {
  const EightPuzzleTable table;
  // Starting at 1 also demands that the first level is not already solved.
  int previous = 1;
  for (const PuzzleState& level : levelsOf(3)) {
    const int moves = table.distance(level);
    EXPECT_GE(moves, previous);
    previous = moves;
  }
  // After the loop, previous holds the distance of level 100. No 3 x 3 arrangement needs more than
  // 31 moves, so 28 is close to the hardest possible.
  EXPECT_GE(previous, 28);
}

TEST(LevelContent, LargerLevelsHaveNoSmallerLowerBoundThanTheLevelBefore) {
  for (int n = 5; n <= 10; ++n) {
    int previous = 1;
    for (const PuzzleState& level : levelsOf(n)) {
      // The Manhattan distance with linear conflicts stands in for the optimal count, which is too
      // costly to search for on grids this large.
      const int bound = manhattanLinearConflict(level);
      EXPECT_GE(bound, previous) << n;
      previous = bound;
    }
    EXPECT_GT(previous, 10 * n) << n;
  }
}

}  // namespace
}  // namespace gh

// Checks over the committed pattern content and the level book.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "games/blocks/ElsfkDefine.h"
#include "games/blocks/bot/ElsfkLevelRun.h"

namespace gh {

namespace {
using Rows = std::vector<std::string>;

// Counts over the whole table, so a digit missing from one level is no failure as long as another
// level has it.
int countOf(const ElsfkPatternText::Table& table, char digit) {
  int count = 0;
  for (const auto& [level, rows] : table) {
    for (const std::string& row : rows) count += static_cast<int>(std::count(row.begin(), row.end(), digit));
  }
  return count;
}

struct TableShape {
  const char* name;
  // A reference into the book, not a copy, so a shape is valid only as long as the book's table
  // is.
  const ElsfkPatternText::Table& table;
  int levels;
  size_t minRows;
  size_t maxRows;
  std::string digits;
};

// The tests of one run share this book and each caller fills it again, so a repeated fill must
// leave the tables as they were; the exact sizes checked below depend on it.
ElsfkDefine& filledBook() {
  ElsfkDefine& book = ElsfkDefine::getInstance();
  book.addLevel();
  book.addCJLevel();
  book.addMDLevel();
  return book;
}
}  // namespace

TEST(ElsfkContent, TablesHaveTheirLevelsSizesAndCharacters) {
  ElsfkDefine& book = filledBook();
  const TableShape shapes[] = {
      {"level", book.levelTable(), 80, 2, 13, "012"},
      {"endgame", book.cjTable(), 20, 4, 12, "01"},
      {"pattern stage", book.mdTable(), 15, 4, 6, "01"},
  };
  size_t total = 0;
  for (const TableShape& shape : shapes) {
    // With distinct keys in order, a size of 80, a first key of 1 and a last key of 80 together
    // mean that no level is missing.
    ASSERT_EQ(static_cast<int>(shape.table.size()), shape.levels) << shape.name;
    EXPECT_EQ(shape.table.begin()->first, 1) << shape.name;
    EXPECT_EQ(shape.table.rbegin()->first, shape.levels) << shape.name;
    for (const auto& [level, rows] : shape.table) {
      total += rows.size();
      EXPECT_GE(rows.size(), shape.minRows) << shape.name << " level " << level;
      EXPECT_LE(rows.size(), shape.maxRows) << shape.name << " level " << level;
      for (const std::string& row : rows) {
        EXPECT_EQ(row.size(), 10u) << shape.name << " level " << level;
        EXPECT_EQ(row.find_first_not_of(shape.digits), std::string::npos)
            << shape.name << " level " << level << " " << row;
        // Only pattern-stage level 2 starts with a full row.
        if (row == "1111111111") {
          // The table of 15 levels is the pattern stage's, so the level count serves here to tell
          // the tables apart.
          EXPECT_TRUE(shape.levels == 15 && level == 2) << shape.name << " level " << level;
        }
      }
    }
  }
  // Pins the rows of the three tables together: a row lost from a level can still be within that
  // level's limits, but it changes this sum.
  EXPECT_EQ(total, 689u);
  for (const TableShape& shape : shapes) {
    for (char digit : std::string("012")) {
      if (shape.digits.find(digit) != std::string::npos) {
        EXPECT_GT(countOf(shape.table, digit), 0) << shape.name;
      }
    }
  }
}

TEST(ElsfkContent, TellingPatterns) {
  ElsfkDefine& book = filledBook();
  // Rows are listed from the bottom up, so the first string is row 0 of the well and the special
  // row added for level 6 lies on top.
  const Rows levelOne = {"0000000000", "1111001111", "0000000000", "0001111000"};
  Rows levelSix = levelOne;
  levelSix.push_back("0002002000");
  EXPECT_EQ(*book.levelRows(1), levelOne);
  EXPECT_EQ(*book.levelRows(6), levelSix);
  EXPECT_EQ(*book.levelRows(19), (Rows{"2202020222", "2220202022"}));
  EXPECT_EQ(*book.cjLevelRows(1),
            (Rows{"0000111000", "0000010000", "0000010000", "0000010000", "0000110000", "0000010000"}));
  EXPECT_EQ(*book.mdLevelRows(2), (Rows{"1111111111", "1100000011", "1100000011", "1100000011"}));
}

TEST(ElsfkContent, SpecialCellsOnlyInSpecialLevelsAndMatchingTheirTargets) {
  ElsfkDefine& book = filledBook();
  for (int level = 1; level <= ElsfkDefine::kLevelCount; ++level) {
    int specials = 0;
    for (const std::string& row : *book.levelRows(level))
      specials += static_cast<int>(std::count(row.begin(), row.end(), '2'));
    const auto info = book.levelInfo(level);
    ASSERT_TRUE(info);
    if (info->rowsKind) {
      EXPECT_EQ(specials, 0) << "level " << level;
    } else {
      // Clearing every special cell of the pattern must meet the target exactly. Level 19, for
      // example, has seven in each of its two rows, so its target has to be 14. Level 75 is held
      // to a fixed count instead of its target.
      EXPECT_EQ(specials, level == 75 ? 14 : info->target) << "level " << level;
    }
  }
}

TEST(ElsfkContent, RowsKindList) {
  // Written as first and last level of each run, both included: 5 + 3 + 2 + 3 + 3 + 5 + 5 + 5 = 31
  // levels.
  std::vector<int> expected;
  for (auto [first, last] :
       {std::pair{1, 5}, {26, 28}, {31, 32}, {36, 38}, {41, 43}, {49, 53}, {61, 65}, {76, 80}}) {
    for (int level = first; level <= last; ++level) expected.push_back(level);
  }
  // Read without filling the tables first, so these lists must not depend on the add calls.
  const ElsfkDefine& book = ElsfkDefine::getInstance();
  EXPECT_EQ(book.rowsKind(), expected);
  EXPECT_EQ(book.rowsKind().size(), 31u);
  EXPECT_EQ(book.steps().size(), 80u);
  EXPECT_EQ(book.targets().size(), 80u);
  EXPECT_EQ(book.oneStarScores().size(), 80u);
  EXPECT_EQ(book.twoStarScores().size(), 80u);
  EXPECT_EQ(book.threeStarScores().size(), 80u);
  EXPECT_TRUE(book.isRowsKind(1));
  EXPECT_FALSE(book.isRowsKind(6));
}

// The bot's table in tools/blocksbot/README.md names the first seed that wins each level; this
// plays that seed so a change to the patterns or rules that makes a level unwinnable shows up.
TEST(ElsfkContent, TheBotWinsEveryLevelAtItsRecordedSeed) {
  // Entry 0 belongs to level 1. The array's size is fixed: a longer list does not compile, while a
  // shorter one is filled up with seed 0.
  const int winningSeed[ElsfkDefine::kLevelCount] = {
#include "BotWinningSeeds.inc"
  };
  for (int level = 1; level <= ElsfkDefine::kLevelCount; ++level) {
    const ElsfkLevelRun::Result result = ElsfkLevelRun::play(level, winningSeed[level - 1]);
    EXPECT_TRUE(result.won) << "level " << level << " seed " << winningSeed[level - 1];
    // A win alone is not enough; a game won with a plan mismatch fails as well.
    EXPECT_EQ(result.planMismatches, 0) << "level " << level;
  }
}

// The bot's choices are pinned on a few levels and seeds: a change of its policy changes the
// pieces it lands and the score it makes, and must then rewrite these on purpose.
TEST(ElsfkContent, TheBotsChoicesArePinned) {
  const struct {
    int level;
    long seed;
    int pieces, score;
  } cases[] = {{1, 1, 6, 270}, {5, 1, 10, 1350}, {25, 1, 5, 2080}, {40, 2, 4, 2920}, {60, 1, 7, 3300}};
  // Both numbers are compared, as a different choice may land the same number of pieces and show
  // only in the score.
  for (const auto& c : cases) {
    const ElsfkLevelRun::Result result = ElsfkLevelRun::play(c.level, c.seed);
    EXPECT_EQ(result.piecesLanded, c.pieces) << "level " << c.level << " seed " << c.seed;
    EXPECT_EQ(result.score, c.score) << "level " << c.level << " seed " << c.seed;
  }
}

}  // namespace gh

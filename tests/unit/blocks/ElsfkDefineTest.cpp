/*
 * Checks the level book's numbers and the parser that turns pattern text into tables. The book
 * tests cover endgame targets, level parameters, and refilling, which must leave existing rows in
 * place. The parser tests feed in small texts with deliberate mistakes and expect each bad level
 * to be dropped with a log line while the good ones survive. Log capture has to begin before the
 * call whose message is checked.
 */
#include <gtest/gtest.h>

#include "games/blocks/ElsfkDefine.h"
#include "games/blocks/ElsfkPatternText.h"
#include "platform/Log.h"
#include "support/LogCapture.h"

namespace gh {

// Levels of zero and below give 0. The cases sit where the increase changes: levels 11 and 12 add
// 600 each, level 13 adds 400, and from 13 to 20 the total grows by 2800, or 400 a level on
// average.
TEST(ElsfkDefine, EndgameTargets) {
  const std::pair<int, int> cases[] = {{-3, 0},    {0, 0},     {1, 100},   {2, 250},   {3, 550},  {4, 800},
                                       {10, 2300}, {11, 2900}, {12, 3500}, {13, 3900}, {20, 6700}};
  for (auto [level, target] : cases) EXPECT_EQ(ElsfkDefine::CanJuNeddScoreByLevel(level), target) << level;
}

TEST(ElsfkDefine, LevelParametersAndOutOfRangeLevels) {
  const ElsfkDefine& book = ElsfkDefine::getInstance();
  const auto first = book.levelInfo(1);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->steps, 10);
  EXPECT_EQ(first->target, 2);
  EXPECT_TRUE(first->rowsKind);
  EXPECT_EQ(first->oneStar, 20);
  const auto six = book.levelInfo(6);
  ASSERT_TRUE(six);
  EXPECT_FALSE(six->rowsKind);
  const auto last = book.levelInfo(80);
  ASSERT_TRUE(last);
  EXPECT_EQ(last->steps, 60);
  EXPECT_EQ(last->target, 25);
  EXPECT_EQ(last->threeStar, 600);
  // The lists are indexed by level - 1, so entry 74 is level 75. Steps are kept as text and
  // targets as numbers.
  EXPECT_EQ(book.steps()[74], "70");
  EXPECT_EQ(book.targets()[74], 12);
  gh::LogRecorder::start();
  EXPECT_FALSE(book.levelInfo(0));
  EXPECT_FALSE(book.levelInfo(81));
  EXPECT_TRUE(gh::LogRecorder::contains("no level 81"));
  gh::LogRecorder::stop();
}

TEST(ElsfkDefine, FillingATableAgainKeepsEveryLevelsRows) {
  ElsfkDefine book;
  book.addLevel();
  book.addCJLevel();
  book.addMDLevel();
  // These are copies, so the comparison after the second fill is with the earlier content and not
  // with the table itself.
  const auto levels = book.levelTable();
  const auto endgame = book.cjTable();
  const auto stages = book.mdTable();
  const std::vector<std::string>* firstRows = book.levelRows(1);
  book.addLevel();
  book.addCJLevel();
  book.addMDLevel();
  EXPECT_EQ(book.levelTable(), levels);
  EXPECT_EQ(book.cjTable(), endgame);
  EXPECT_EQ(book.mdTable(), stages);
  EXPECT_EQ(book.levelRows(1), firstRows);  // the same list, not a replacement
}

TEST(ElsfkPatternText, ReadsBlocksTopRowFirstAndRefusesBadLevelsWithALogLine) {
  const char* text =
      "# a table\n"
      "0000000000\n"  // a row before any level
      "level 1  # note\n"
      "1100000000\n"
      "0000000011\r\n"
      "\n"
      "level 2\n"
      "11111x1111\n"
      "level 3\n"
      "000000000\n"
      "level 1\n"
      "1111111111\n"
      "level 4\n"
      "level zero\n"
      "0000000001\n"
      "level 5\n"
      "0000000012\n";
  LogCapture logs;
  const ElsfkPatternText::Table table = ElsfkPatternText::parse(text, "test");
  ASSERT_EQ(table.size(), 2u);
  // The text gives the top row first and the table holds the bottom row first, so the two lines
  // come out reversed. The note after the header and the carriage return are dropped, and the
  // later second level 1 does not replace this one.
  EXPECT_EQ(table.at(1), (std::vector<std::string>{"0000000011", "1100000000"}));
  EXPECT_EQ(table.at(5), std::vector<std::string>{"0000000012"});
  EXPECT_TRUE(logs.contains("line 2: row outside a level"));
  EXPECT_TRUE(logs.contains("test level 2 refused: line 8 \"11111x1111\" is not 10 digits"));
  EXPECT_TRUE(logs.contains("test level 3 refused"));
  EXPECT_TRUE(logs.contains("test level 1 refused: given twice"));
  // The bad header ends level 4, so the row after it is not counted as level 4's.
  EXPECT_TRUE(logs.contains("test level 4 refused: 0 rows"));
  EXPECT_TRUE(logs.contains("line 14: bad level header"));
}

TEST(ElsfkPatternText, RefusesALevelTallerThanTheWell) {
  std::string text = "level 1\n";
  // The well has 20 rows, so 21 is the smallest height that must be refused.
  for (int i = 0; i < 21; ++i) text += "1000000000\n";
  gh::LogRecorder::start();
  EXPECT_TRUE(ElsfkPatternText::parse(text, "test").empty());
  EXPECT_TRUE(gh::LogRecorder::contains("level 1 refused: 21 rows"));
  gh::LogRecorder::stop();
}

}  // namespace gh

/*
 * Feeds layout text to StarLayouts, both directly and through files, and checks the stored values,
 * the refusals and their messages. Text has rows from the top down, while stored values run column
 * by column from the bottom up. A refused text or file must leave no levels behind, whatever was
 * held before.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "games/stars/StarLayouts.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {
// Builds count equal lines. The default row has ten values, with an empty cell in column 5.
std::string rows(int count, const std::string& row = "0 1 2 3 4 . 0 1 2 3") {
  std::string text;
  for (int i = 0; i < count; ++i) text += row + "\n";
  return text;
}
}  // namespace

TEST(StarLayouts, ReadsRowsTopFirstIntoColumnMajorValues) {
  // The bottom row of level 1 differs from the nine above it, so a reader that mixed up top and
  // bottom would be caught.
  const std::string text =
      "# two levels\nlevel 1\n" + rows(9) + "4 3 2 1 0 . . . . 0\n\nlevel 2\n" + rows(10);
  gh::StarLayouts layouts;
  ASSERT_TRUE(layouts.parse(text)) << layouts.error();
  ASSERT_EQ(layouts.count(), 2);
  const gh::StarLayout& first = *layouts.layout(1);
  EXPECT_EQ(first[0 * 10 + 0], 4);  // column 0, bottom row
  EXPECT_EQ(first[1 * 10 + 0], 3);
  EXPECT_EQ(first[0 * 10 + 9], 0);  // column 0, top row
  EXPECT_EQ(first[5 * 10 + 9], 6);  // '.' is an empty cell
  EXPECT_EQ(layouts.layout(0), nullptr);
  EXPECT_EQ(layouts.layout(3), nullptr);
  // Formatting the layout and parsing the result must give the same values back, empty cells
  // included.
  gh::StarLayouts again;
  ASSERT_TRUE(again.parse(gh::StarLayouts::format(1, first)));
  EXPECT_EQ(*again.layout(1), first);
}

TEST(StarLayouts, RefusesMalformedText) {
  struct Case {
    std::string text;
    std::string error;
  };
  // Each text breaks one rule. The 6 is refused although it is the stored value of an empty cell,
  // because in text an empty cell is written as '.'.
  const Case cases[] = {
      {"level 1\n" + rows(9) + "0 1 2 3 4 5 0 1 2 3\n", "bad value '5'"},
      {"level 1\n" + rows(9) + "0 1 2 3 4 6 0 1 2 3\n", "bad value '6'"},
      {"level 1\n" + rows(9) + "0 1 2 3 4 0 1 2 3\n", "fewer than 10 values"},
      {"level 1\n" + rows(9) + "0 1 2 3 4 0 1 2 3 4 0\n", "more than 10 values"},
      {"level 1\n" + rows(8), "fewer than 10 rows"},
      {"level 2\n" + rows(10), "out of order"},
      {rows(1), "expected 'level 1'"},
      {"", "no levels"},
  };
  gh::LogRecorder::start();
  for (const Case& c : cases) {
    gh::StarLayouts layouts;
    EXPECT_FALSE(layouts.parse(c.text));
    EXPECT_NE(layouts.error().find(c.error), std::string::npos) << layouts.error();
    EXPECT_EQ(layouts.count(), 0);
    EXPECT_TRUE(gh::LogRecorder::contains(c.error));
  }
  gh::LogRecorder::stop();
}

TEST(StarLayouts, LoadsAllLevelsThroughTheAssetLookupAndRefusesAFileCutShort) {
  TempDir dir;
  std::filesystem::create_directories(dir.file("stars"));
  std::string all, cut;
  for (int level = 1; level <= gh::StarLayouts::kLevelCount; ++level) {
    all += "level " + std::to_string(level) + "\n" + rows(10);
    // The cut falls between levels, so all 30 are well formed and just the number of levels is
    // wrong.
    if (level == 30) cut = all;
  }
  std::ofstream(dir.file("stars/levels.txt")) << all;
  std::ofstream(dir.file("stars/cut.txt")) << cut;
  gh::FileUtils& files = gh::FileUtils::instance();
  // FileUtils is one shared instance, so its root is put back at the end. The checks in between
  // use EXPECT, which lets a failing test still reach that line.
  const std::string oldRoot = files.assetRoot();
  files.setAssetRoot(dir.path());
  gh::StarLayouts layouts;
  EXPECT_TRUE(layouts.load());
  EXPECT_EQ(layouts.count(), gh::StarLayouts::kLevelCount);
  LogCapture log;
  EXPECT_FALSE(layouts.load("stars/cut.txt"));
  EXPECT_TRUE(log.contains("holds 30 of 75 levels"));
  // The failed load also drops the 75 levels read before it.
  EXPECT_EQ(layouts.count(), 0);
  EXPECT_FALSE(layouts.load("stars/missing.txt"));
  EXPECT_EQ(layouts.count(), 0);
  files.setAssetRoot(oldRoot);
}

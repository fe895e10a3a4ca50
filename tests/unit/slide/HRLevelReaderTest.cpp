/*
 * Writes level files into a temporary asset folder and checks that the reader turns the requested
 * line into a grid, or refuses it with a status and a log line. A level is found by position:
 * lines of one grid size share a fixed byte length, so level L starts at (L - 1) times that
 * length. The caller's grid takes on the size and numbers of the level on success and keeps its
 * old content on refusal.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "games/slide/HRLevelReader.h"
#include "platform/FileUtils.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace gh {
namespace {

// Nine digits, nine commas and the two line-end bytes make the 20 bytes that a 3 x 3 line must
// have.
const std::string kSolved3 = "7,4,1,8,5,2,0,6,3,\r\n";
// One slide away from solved, so hadOver() tells which of the two lines was read.
const std::string kMoved3 = "7,4,1,8,5,2,6,0,3,\r\n";  // 6 slid down

std::string repeat(const std::string& line, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += line;
  return text;
}

class HRLevelReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FileUtils::instance().setAssetRoot(dir_.path());
    FileUtils::instance().addSearchPath("hrd");
    std::filesystem::create_directories(dir_.file("hrd/leltext"));
  }

  // Binary mode keeps "\r\n" as written, so the byte offsets hold on any platform. An earlier file
  // of the same size is replaced.
  void writeLevelFile(int n, const std::string& text) {
    std::ofstream(dir_.file("hrd/" + HRLevelReader::fileName(n)), std::ios::binary) << text;
  }

  TempDir dir_;
  LogCapture logs_;
  // Constructed before SetUp runs; it works on the shared FileUtils, which SetUp then points at
  // dir_.
  HRLevelReader reader_{FileUtils::instance()};
};

TEST_F(HRLevelReaderTest, LineLengthsAreFixedPerSize) {
  // A length is the digits of 0 to n * n - 1, one comma per number and two line-end bytes. For n =
  // 4 that is 22 + 16 + 2 = 40, for n = 10 it is 190 + 100 + 2 = 292.
  const int expected[] = {20, 40, 67, 100, 139, 184, 235, 292};
  for (int n = 3; n <= 10; ++n) EXPECT_EQ(HRLevelReader::lineLength(n), expected[n - 3]) << n;
  EXPECT_EQ(HRLevelReader::fileName(7), "leltext/level_set_7.txt");
}

TEST_F(HRLevelReaderTest, ReadsLineLColumnByColumnFromTheBottomUp) {
  writeLevelFile(3, repeat(kSolved3, 4) + kMoved3 + repeat(kSolved3, 95));
  HRGrid grid(3);
  ASSERT_EQ(reader_.createGrid(3, 5, grid), HRLevelStatus::kOk);
  EXPECT_EQ(grid.emptyCell(), (HRCell{2, 1}));
  EXPECT_EQ(grid.number({2, 0}), 6);
  EXPECT_EQ(grid.number({0, 2}), 1);
  ASSERT_EQ(reader_.createGrid(3, 4, grid), HRLevelStatus::kOk);
  EXPECT_TRUE(grid.hadOver());
  ASSERT_EQ(reader_.createGrid(3, 100, grid), HRLevelStatus::kOk);
  EXPECT_TRUE(grid.hadOver());
}

TEST_F(HRLevelReaderTest, TwoDigitNumbersOfALargerGrid) {
  // The home arrangement of 4 x 4, column by column from the bottom up.
  const std::string home4 = "13,9,5,1,14,10,6,2,15,11,7,3,0,12,8,4,\r\n";
  ASSERT_EQ(home4.size(), 40u);
  writeLevelFile(4, repeat(home4, 100));
  // Starts at another size on purpose, to show that the reader resizes the grid it is given.
  HRGrid grid(3);
  ASSERT_EQ(reader_.createGrid(4, 42, grid), HRLevelStatus::kOk);
  EXPECT_EQ(grid.size(), 4);
  EXPECT_TRUE(grid.hadOver());
}

TEST_F(HRLevelReaderTest, RefusesBadRequestsAndBadFilesWithALogLineAndLeavesTheGrid) {
  struct Case {
    const char* name;
    int n;
    int level;
    std::string file;  // written as level_set_3.txt unless empty
    HRLevelStatus status;
    const char* logged;
  };
  // 100 lines of 20 bytes, 2000 in all. Level 100 needs the bytes from 1980 up to 2000, so a file
  // of 99 lines or one lacking its last byte is too short for it.
  const std::string good = repeat(kSolved3, 100);
  const std::string damagedAt7 = repeat(kSolved3, 6);
  const Case cases[] = {
      {"size 2", 2, 1, good, HRLevelStatus::kBadSize, "grid size 2"},
      {"size 11", 11, 1, good, HRLevelStatus::kBadSize, "grid size 11"},
      {"level 0", 3, 0, good, HRLevelStatus::kBadLevel, "no level 0"},
      {"level 101", 3, 101, good, HRLevelStatus::kBadLevel, "no level 101"},
      {"missing file", 3, 1, "", HRLevelStatus::kMissingFile, "level_set_3.txt is missing"},
      {"short file", 3, 100, repeat(kSolved3, 99), HRLevelStatus::kShortFile, "too short for level 100"},
      {"last line cut", 3, 100, good.substr(0, good.size() - 1), HRLevelStatus::kShortFile, "too short"},
      {"no CR", 3, 7, damagedAt7 + "7,4,1,8,5,2,0,6,3,\n\n" + good, HRLevelStatus::kDamagedLine,
       "line 7 is damaged"},
      {"missing comma", 3, 7, damagedAt7 + "7,4,1,8,5,2,0,6,3 \r\n" + good, HRLevelStatus::kDamagedLine,
       "line 7"},
      {"repeated number", 3, 7, damagedAt7 + "7,4,1,8,5,2,0,6,7,\r\n" + good, HRLevelStatus::kDamagedLine,
       "line 7"},
      {"number too big", 3, 7, damagedAt7 + "7,4,1,8,5,2,0,6,9,\r\n" + good, HRLevelStatus::kDamagedLine,
       "line 7"},
      {"sign", 3, 7, damagedAt7 + "7,4,1,8,5,2,-0,6,3\r\n" + good, HRLevelStatus::kDamagedLine, "line 7"},
      {"space", 3, 7, damagedAt7 + "7,4,1,8,5,2, 0,6,3\r\n" + good, HRLevelStatus::kDamagedLine, "line 7"},
      {"too few numbers", 3, 7, damagedAt7 + "7,4,1,8,5,2,0,6,3333\r\n" + good, HRLevelStatus::kDamagedLine,
       "line 7"},
      {"a line too long before", 3, 7, damagedAt7 + "1" + good, HRLevelStatus::kDamagedLine, "line 7"},
      {"two tiles swapped", 3, 7, damagedAt7 + "7,4,1,8,5,3,0,6,2,\r\n" + good, HRLevelStatus::kDamagedLine,
       "line 7 is damaged: its tiles cannot be slid home"},
  };
  for (const Case& c : cases) {
    writeLevelFile(3, c.file);
    // An empty text stands for no file at all, so the empty file just written is removed again.
    if (c.file.empty()) std::filesystem::remove(dir_.file("hrd/" + HRLevelReader::fileName(3)));
    logs_.clear();
    // No case asks for size 5, so an unchanged size and a solved arrangement show that the refusal
    // did not touch the grid.
    HRGrid grid(5);
    EXPECT_EQ(reader_.createGrid(c.n, c.level, grid), c.status) << c.name;
    EXPECT_TRUE(logs_.contains(c.logged)) << c.name;
    EXPECT_EQ(grid.size(), 5) << c.name;
    EXPECT_TRUE(grid.hadOver()) << c.name;
  }
}

TEST_F(HRLevelReaderTest, AFileInTheAssetRootWinsOverTheSearchPath) {
  std::filesystem::create_directories(dir_.file("leltext"));
  // Both files have the same relative name but different content, and the unsolved grid below
  // shows that this one was read.
  std::ofstream(dir_.file(HRLevelReader::fileName(3)), std::ios::binary) << repeat(kMoved3, 100);
  writeLevelFile(3, repeat(kSolved3, 100));
  HRGrid grid(3);
  ASSERT_EQ(reader_.createGrid(3, 1, grid), HRLevelStatus::kOk);
  EXPECT_FALSE(grid.hadOver());
}

}  // namespace
}  // namespace gh

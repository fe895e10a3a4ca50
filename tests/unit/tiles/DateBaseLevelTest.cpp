/*
 * Loads the note lists of 20 songs from a shipped SQLite file by way of a copy in a writable
 * folder, and checks which of the two files is read, replaced or refused. Each test builds the
 * shipped database in its own temporary folder, runs DateBaseLevel over both folders and looks at
 * the lists, the files on disk and the log. Tests that need an existing copy let a first loader
 * make it inside a block, change one of the files, and then start a second loader.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "games/tiles/BlockManage.h"
#include "games/tiles/DateBaseLevel.h"
#include "platform/FileUtils.h"
#include "support/FileSizeLimit.h"
#include "support/LogCapture.h"
#include "support/SqlExec.h"
#include "support/TempDir.h"

using gh::BlockData;
using gh::DateBaseLevel;

namespace {

// Turns the entries into pairs, which can be compared with == and are printed when a check fails.
std::vector<std::pair<bool, int>> entries(const std::vector<BlockData>& song) {
  std::vector<std::pair<bool, int>> out;
  for (const BlockData& entry : song) out.emplace_back(entry.isLong, entry.number);
  return out;
}

class DateBaseLevelTest : public ::testing::Test {
 protected:
  // Both folders must exist before a test starts, since neither SQLite nor a file stream creates
  // the folders on a path.
  void SetUp() override {
    std::filesystem::create_directories(assets());
    std::filesystem::create_directories(writable());
  }
  std::string assets() const { return dir.file("assets"); }
  std::string writable() const { return dir.file("data"); }
  std::string shipped() const { return assets() + "/levelInfo.db"; }
  std::string copied() const { return writable() + "/levelInfo.db"; }

  // Song 1 holds text values, extra columns and a row order unlike its ids; song 2 is empty;
  // song 3 has no "number" column; the rest are one normal row each.
  void makeShippedDatabase() {
    std::string sql =
        "begin;"
        "create table music_1 (id integer primary key, section text, number text, isLong text);"
        "insert into music_1 values (5, 'intro', '4', '0');"
        "insert into music_1 values (2, 'intro', '3', '1');"
        "insert into music_1 values (9, 'verse', ' 7rows', '2');"
        "insert into music_1 values (1, 'verse', NULL, NULL);"
        "create table music_2 (isLong, number);"
        "create table music_3 (isLong integer);"
        "insert into music_3 values (1);";
    // These tables have isLong before number, the reverse of music_1, so a reader that went by
    // column position would swap the two values. Each gives the single entry {false, 1}.
    for (int song = 4; song <= 20; ++song) {
      sql += "create table music_" + std::to_string(song) + " (isLong, number); insert into music_" +
             std::to_string(song) + " values (0, 1);";
    }
    execSql(shipped(), sql + "commit;");
  }

  TempDir dir;
  LogCapture logs;
};

TEST_F(DateBaseLevelTest, CopiesOnFirstUseAndReadsColumnsByName) {
  makeShippedDatabase();
  DateBaseLevel database(assets(), writable());
  EXPECT_EQ(database.songs().size(), 20u) << "20 empty songs before the first load";
  EXPECT_FALSE(database.isFileExist("levelInfo.db"));
  EXPECT_TRUE(database.copyResource());

  ASSERT_TRUE(database.isFileExist("levelInfo.db"));
  EXPECT_EQ(gh::readWholeFile(copied()), gh::readWholeFile(shipped())) << "copied byte for byte";
  ASSERT_EQ(database.songs().size(), 20u);
  // The natural order of a table with an integer key is the key's order.
  const std::vector<std::pair<bool, int>> song1 = {{false, 0}, {true, 3}, {false, 4}, {true, 7}};
  // The ids come back as 1, 2, 5, 9. The NULL pair of id 1 reads as {false, 0}, the text ' 7rows'
  // gives 7, and an isLong of '2' counts as true.
  EXPECT_EQ(entries(database.songs()[0]), song1);
  EXPECT_TRUE(database.songs()[1].empty());
  // A missing column does not fail the table: the number reads as 0 and isLong is still taken from
  // the row.
  EXPECT_EQ(entries(database.songs()[2]), (std::vector<std::pair<bool, int>>{{true, 0}}));
  for (size_t song = 3; song < 20; ++song) EXPECT_EQ(database.songs()[song].size(), 1u);
  EXPECT_FALSE(database.isOpen()) << "closed between loads";
}

TEST_F(DateBaseLevelTest, SecondStartUsesTheCopyInTheWritableFolder) {
  makeShippedDatabase();
  {
    DateBaseLevel first(assets(), writable());
    first.copyResource();
  }
  // The two files now differ in a way that tells which was read: the shipped table is empty, while
  // the copy has 4 + 1 = 5 rows. Their user_version stamps still agree, so the copy is kept. Id 20
  // is the highest, which puts the new row last.
  execSql(shipped(), "delete from music_1;");
  execSql(copied(), "insert into music_1 values (20, 'coda', '2', '1');");
  DateBaseLevel second(assets(), writable());
  second.copyResource();
  ASSERT_EQ(second.songs()[0].size(), 5u);
  EXPECT_TRUE(second.songs()[0].back().isLong);
  // A reload replaces the lists, never appends to them.
  second.GetAllLevelInfo();
  EXPECT_EQ(second.songs()[0].size(), 5u);
}

TEST_F(DateBaseLevelTest, MissingOrBrokenDatabasesLeaveSongsEmpty) {
  {
    DateBaseLevel database(assets(), writable());
    EXPECT_FALSE(database.copyResource());
    EXPECT_EQ(database.songs().size(), 20u);
    for (const auto& song : database.songs()) EXPECT_TRUE(song.empty());
    EXPECT_FALSE(database.isFileExist("levelInfo.db")) << "nothing half-made is left for the next start";
    // The last table's name in the log shows that the load reports the songs up to the end and
    // does not stop at the first that cannot be read.
    EXPECT_TRUE(logs.contains("music_20"));
  }
  // The unnamed stream is destroyed at the end of the statement, so the text is on disk before the
  // loader opens the file.
  std::ofstream(shipped()) << "this is not a database";
  // Without this, the messages of the first load could satisfy the check for music_1 below.
  logs.clear();
  DateBaseLevel database(assets(), writable());
  EXPECT_FALSE(database.copyResource());
  for (const auto& song : database.songs()) EXPECT_TRUE(song.empty());
  EXPECT_TRUE(logs.contains("music_1"));
}

TEST_F(DateBaseLevelTest, AFailedReadLeavesTheListAsItWas) {
  makeShippedDatabase();
  DateBaseLevel database(assets(), writable());
  database.copyResource();
  // Starts with one entry so that a failed read can be seen to neither clear the list nor add to
  // it.
  std::vector<BlockData> out = {{true, 2}};
  EXPECT_FALSE(database.GetLevelInfo("music_21", out));
  EXPECT_FALSE(database.GetLevelInfo("music_1; drop table music_4", out));
  EXPECT_EQ(out.size(), 1u);
  EXPECT_TRUE(database.GetLevelInfo("music_4", out))
      << "the name above was one identifier, not two statements";
  // A successful read appends: the entry already there plus the one row of music_4.
  EXPECT_EQ(out.size(), 2u);
}

TEST_F(DateBaseLevelTest, ACopyWithAnotherStampIsReplacedByTheShippedDatabase) {
  struct Case {
    int shipped, copy;
    bool replaced;
  } cases[] = {{2, 1, true}, {2, 3, true}, {2, 0, true}, {2, 2, false}, {0, 0, false}};
  // The copy takes its stamp from the shipped file of the first load, which is then restamped. A
  // difference in either direction replaces the copy, so 2 over 3 does so as well as 2 over 1;
  // equal stamps, 0 and 0 included, keep it.
  for (const Case& c : cases) {
    // Both files go before each case: creating the tables again in an existing database would
    // fail, and an old copy would carry the previous case's stamp.
    std::filesystem::remove(shipped());
    std::filesystem::remove(copied());
    makeShippedDatabase();
    execSql(shipped(), "pragma user_version = " + std::to_string(c.copy));
    {
      DateBaseLevel first(assets(), writable());
      first.copyResource();
    }
    execSql(copied(), "insert into music_4 values (1, 9);");  // what tells the copy from the shipped file
    execSql(shipped(), "pragma user_version = " + std::to_string(c.shipped));
    DateBaseLevel database(assets(), writable());
    database.copyResource();
    // Only the copy has the second row in music_4, so one entry means it was replaced and two mean
    // it was kept.
    EXPECT_EQ(database.songs()[3].size(), c.replaced ? 1u : 2u) << c.shipped << " over " << c.copy;
    EXPECT_EQ(DateBaseLevel::stampOf(copied()), c.replaced ? c.shipped : c.copy);
  }
}

TEST_F(DateBaseLevelTest, AnUnreadableShippedDatabaseKeepsTheCopy) {
  makeShippedDatabase();
  {
    DateBaseLevel first(assets(), writable());
    first.copyResource();
  }
  std::ofstream(shipped(), std::ios::trunc) << "this is not a database";
  DateBaseLevel database(assets(), writable());
  database.copyResource();
  // Song 4 still has its one row, which can only have come from the copy.
  EXPECT_EQ(database.songs()[3].size(), 1u);
}

TEST_F(DateBaseLevelTest, TheSongTableBringsTheDatabaseInOnFirstUse) {
  makeShippedDatabase();
  gh::FileUtils& files = gh::FileUtils::instance();
  // FileUtils is one shared instance, so its paths are kept and put back at the end for the tests
  // that run after this one.
  const std::string oldRoot = files.assetRoot(), oldWritable = files.writablePath();
  files.setAssetRoot(assets());
  files.setWritablePath(writable());
  // Nothing has copied the database: the table must do it itself.
  const gh::BlockManage::Record* song4 = gh::BlockManage::getInstance().record(3);
  ASSERT_NE(song4, nullptr);
  // record() counts from 0, so record(3) is song 4, whose only row has the number 1.
  EXPECT_EQ(song4->numbers, std::vector<int>{1});
  EXPECT_TRUE(std::filesystem::is_regular_file(copied()));
  files.setAssetRoot(oldRoot);
  files.setWritablePath(oldWritable);
}

// Copies that fail their reads or hold other things than the song tables are made again from the
// shipped file (once); a shipped file that holds other things is never copied nor read.
TEST_F(DateBaseLevelTest, ADamagedOrForeignCopyIsMadeAgainAndAForeignShippedFileIsRefused) {
  // Pages count from 1, so page 6 starts at byte 5 * 4096 = 20480. Opening for both reading and
  // writing keeps the rest of the file; opening for writing alone would empty it.
  const auto damagePage = [](const std::string& path, int page) {
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    file.seekp((page - 1) * 4096);
    file << std::string(4096, '\x5a');
  };
  // The view takes the name of a song table but yields 1, 2, 3 and so on without end, so reading
  // its rows to the last would not finish.
  const char* recursiveView =
      "drop table music_1; create view music_1 as with recursive r(x) as (select 1 union all "
      "select x + 1 from r) select x as number, 0 as isLong from r;";
  struct Case {
    const char* what;
    std::function<void(const std::string&)> harm;
  };
  const Case cases[] = {
      {"a damaged page", [&](const std::string& path) { damagePage(path, 6); }},
      {"a recursive view", [&](const std::string& path) { execSql(path, recursiveView); }},
      {"another table",
       [](const std::string& path) { execSql(path, "create table music_21 (isLong, number);"); }},
  };
  makeShippedDatabase();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      DateBaseLevel first(assets(), writable());
      ASSERT_TRUE(first.copyResource());
    }
    // None of these changes touches the user_version stamp, so the copy has to be found bad by its
    // contents.
    c.harm(copied());
    DateBaseLevel database(assets(), writable());
    EXPECT_TRUE(database.copyResource());
    // Compared inside EXPECT_TRUE so that a failure does not print two whole databases.
    EXPECT_TRUE(gh::readWholeFile(copied()) == gh::readWholeFile(shipped())) << "copied again";
    for (size_t song = 3; song < 20; ++song) EXPECT_EQ(database.songs()[song].size(), 1u);
  }

  // With the copy gone, the altered shipped file is the only possible source.
  std::filesystem::remove(copied());
  execSql(shipped(), recursiveView);
  DateBaseLevel database(assets(), writable());
  EXPECT_FALSE(database.copyResource());
  EXPECT_TRUE(logs.contains("holds other things than the 20 song tables; not copied"));
  EXPECT_FALSE(std::filesystem::exists(copied()));
  EXPECT_FALSE(std::filesystem::exists(copied() + ".part"));
  for (const auto& song : database.songs()) EXPECT_TRUE(song.empty());
}

// A full disk before the first song: no copy can be written, the shipped file is read as it is.
TEST_F(DateBaseLevelTest, WhenNoCopyCanBeWrittenTheSongsAreReadFromTheShippedFile) {
  makeShippedDatabase();
  const auto shippedBytes = gh::readWholeFile(shipped());
  DateBaseLevel database(assets(), writable());
  {
    // The limit object lives only for the load, so the checks after the block run without it.
    FileSizeLimit full(0);
    EXPECT_TRUE(database.copyResource());
  }
  EXPECT_FALSE(std::filesystem::exists(copied()));
  EXPECT_TRUE(logs.contains("the songs are read from the shipped"));
  for (size_t song = 3; song < 20; ++song) EXPECT_EQ(database.songs()[song].size(), 1u);
  EXPECT_TRUE(gh::readWholeFile(shipped()) == shippedBytes) << "opened read-only";
}

}  // namespace

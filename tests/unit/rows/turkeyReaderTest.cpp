/*
 * Checks the readers that turn XML text into the static lists turkeyRole::s_roleVec and
 * turkeyLevel::s_levelVec. Most tests hand literal text to parseData, then compare the list it
 * left and the messages it logged; the last one goes through initStatic and real files. Both lists
 * outlive a test, so the fixture empties them after each one.
 */
#include <gtest/gtest.h>

#include "games/rows/turkeyLevel.h"
#include "games/rows/turkeyRole.h"
#include "games/rows/turkeyXmlFields.h"
#include "platform/FileUtils.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace gh {

namespace {

class turkeyReaders : public ::testing::Test {
 protected:
  void TearDown() override {
    turkeyRole::s_roleVec.clear();
    turkeyLevel::s_levelVec.clear();
  }

  // One capture serves the whole test, so messages pile up until clear() is called.
  LogCapture logs;
};

// The ids 7, 3, 9 are out of order on purpose of the check: a reader that sorted by id would fail.
// The unknown element <other/> is passed over without taking a place in the list, and the unknown
// type "diagonal" gives type 0 but keeps its role.
TEST_F(turkeyReaders, RolesAreReadInFileOrderWithTheirTypes) {
  ASSERT_TRUE(
      turkeyRole::parseData("<?xml version='1.0'?><!-- shapes --><roles>"
                            "<role id='7' image_name='x/two.png' type='two_hor' width='2' height='1'/>"
                            "<other/>"
                            "<role id='3' image_name='x/one.png' type='one_hor' width='1' height='1'/>"
                            "<role id='9' image_name='x/odd.png' type='diagonal' width='5' height='2'/>"
                            "</roles>"));
  ASSERT_EQ(turkeyRole::s_roleVec.size(), 3u);
  const turkeyRole& first = *turkeyRole::s_roleVec[0];
  EXPECT_EQ(first.id(), 7);
  EXPECT_EQ(first.imageName(), "x/two.png");
  EXPECT_EQ(first.type(), 2);
  EXPECT_EQ(first.width(), 2);
  EXPECT_EQ(first.height(), 1);
  EXPECT_EQ(turkeyRole::s_roleVec[1]->id(), 3);
  EXPECT_EQ(turkeyRole::s_roleVec[2]->type(), 0);
}

TEST_F(turkeyReaders, TypeNames) {
  // Names must match exactly: a capital letter or a trailing blank gives 0, as do unknown, empty
  // and null names.
  const std::pair<const char*, int> cases[] = {{"one_hor", 1},  {"two_hor", 2},  {"three_hor", 3},
                                               {"four_hor", 4}, {"five_hor", 0}, {"", 0},
                                               {"One_hor", 0},  {"one_hor ", 0}, {nullptr, 0}};
  for (const auto& [text, type] : cases)
    EXPECT_EQ(turkeyRole::getTypeByChar(text), type) << (text ? text : "null");
}

TEST_F(turkeyReaders, IntegerListsSplitAtEachComma) {
  // A field that is no number still fills its place, so "7,x,,8" gives 7, 0, 0, 8 and later values
  // keep their index. A trailing comma adds an empty field, hence 9, 0, while an empty text has no
  // fields at all. A number too large for an int gives 0, and "3abc" counts as far as its digits
  // go.
  const std::pair<const char*, std::vector<int>> cases[] = {
      {"1,2,3", {1, 2, 3}},
      {" 4,+5,-6", {4, 5, -6}},
      {"7,x,,8", {7, 0, 0, 8}},
      {"9,", {9, 0}},
      {"", {}},
      {"99999999999", {0}},
      {"3abc", {3}},
  };
  for (const auto& [text, values] : cases) EXPECT_EQ(turkeyXmlFields::toIntList(text), values) << text;
}

TEST_F(turkeyReaders, LevelsKeepEveryListAndTheExitCell) {
  ASSERT_TRUE(turkeyLevel::parseData(
      "<levels><level id='4' role_id='0,3' row='0,0' col='1,4' exit_col='6' exit_row='2'/>"
      "<level exit_col='0' exit_row='0'/></levels>"));
  // The second level has no id either, and it is still accepted.
  ASSERT_EQ(turkeyLevel::s_levelVec.size(), 2u);
  const turkeyLevel& level = turkeyLevel::s_levelVec[0];
  EXPECT_EQ(level.id(), 4);
  EXPECT_EQ(level.roleIds(), (std::vector<int>{0, 3}));
  EXPECT_EQ(level.rows(), (std::vector<int>{0, 0}));
  EXPECT_EQ(level.cols(), (std::vector<int>{1, 4}));
  EXPECT_EQ(level.exitCol(), 6);
  EXPECT_EQ(level.exitRow(), 2);
  EXPECT_EQ(level.entryCount(), 2u);
  // Only the exit cell is required: a pattern without lists is empty.
  EXPECT_EQ(turkeyLevel::s_levelVec[1].entryCount(), 0u);
}

TEST_F(turkeyReaders, AnIncompleteElementStopsTheReadingAndKeepsWhatCameBefore) {
  EXPECT_FALSE(
      turkeyLevel::parseData("<levels><level role_id='0' row='0' col='0' exit_col='0' exit_row='0'/>"
                             "<level role_id='1' row='0' col='2' exit_col='0'/>"
                             "<level role_id='0' row='0' col='5' exit_col='0' exit_row='0'/></levels>",
                             "test/level.xml"));
  // Reading stops at the second level, so the third is not added although it is complete.
  EXPECT_EQ(turkeyLevel::s_levelVec.size(), 1u);
  // Elements are numbered from zero: #1 is the second one.
  EXPECT_TRUE(logs.contains("test/level.xml: element <level> #1 lacks the attribute \"exit_row\""));

  // Without a file name argument the message falls back to the path of the role asset.
  EXPECT_FALSE(
      turkeyRole::parseData("<roles><role id='1' image_name='a.png' type='one_hor' width='1' height='1'/>"
                            "<role id='2' image_name='b.png' type='two_hor' height='1'/></roles>"));
  EXPECT_EQ(turkeyRole::s_roleVec.size(), 1u);
  EXPECT_TRUE(logs.contains("turkeyBlock/roles_1.xml: element <role> #1 lacks the attribute \"width\""));
}

TEST_F(turkeyReaders, MalformedOrEmptyTextClearsTheListsAndNamesTheFile) {
  // Fills the list first, so that finding it empty below proves that a failed parse cleared it.
  ASSERT_TRUE(turkeyLevel::parseData("<levels><level exit_col='0' exit_row='0'/></levels>"));
  // The first text holds a complete level but never closes its root. Unlike an incomplete element,
  // this malformed text leaves nothing behind, not even that level.
  for (const char* text : {"<levels><level exit_col='0' exit_row='0'/>", "", "just text", "<a><b></a>"}) {
    // Without this, a message from the previous text could satisfy the check.
    logs.clear();
    EXPECT_FALSE(turkeyLevel::parseData(text)) << text;
    EXPECT_TRUE(turkeyLevel::s_levelVec.empty()) << text;
    EXPECT_TRUE(logs.contains("turkeyBlock/level_0.xml:")) << text;
  }
}

TEST_F(turkeyReaders, InitStaticReadsTheAssetsAndReportsAMissingFile) {
  FileUtils& files = FileUtils::instance();
  const std::string savedRoot = files.assetRoot();
  TempDir empty;
  files.setAssetRoot(empty.path());
  EXPECT_FALSE(turkeyLevel::initStatic());
  EXPECT_FALSE(turkeyRole::initStatic());
  EXPECT_TRUE(logs.contains("turkeyBlock/level_0.xml: file not found"));
  EXPECT_TRUE(logs.contains("turkeyBlock/roles_1.xml: file not found"));

  files.setAssetRoot(GAMEHALL_SOURCE_DIR "/assets");
  EXPECT_TRUE(turkeyLevel::initStatic());
  EXPECT_TRUE(turkeyRole::initStatic());
  // A lower bound, so more patterns can be added without touching this test; the number of roles
  // is fixed.
  EXPECT_GE(turkeyLevel::s_levelVec.size(), 181u);
  EXPECT_EQ(turkeyRole::s_roleVec.size(), 4u);
  // The asset root belongs to a shared object that outlives this test. The checks above use
  // EXPECT, which carries on after a failure, so the old root is put back even then.
  files.setAssetRoot(savedRoot);
}

}  // namespace

}  // namespace gh

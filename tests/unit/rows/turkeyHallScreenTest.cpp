/*
 * Opens the hall on whole, damaged and missing game files and checks the toast, the log and
 * whether the start button leads into the game. The set-up builds a temporary asset tree that
 * links to the real assets and holds its own copies of the two files under test. A test changes
 * those copies first and then creates the hall scene, which has to report what it finds. The start
 * button is pressed last, to see whether the hall stays.
 */
#include <filesystem>
#include <fstream>
#include <optional>

#include "RowsScreenFixture.h"
#include "games/rows/screens/turkeyHallScene.h"
#include "kit/GameToast.h"
#include "platform/Label.h"
#include "support/LogCapture.h"

namespace rows_test {
namespace {

namespace fs = std::filesystem;

// An asset tree that is the real one except for the row game's two files, which a case may drop or
// replace.
class DamagedFilesTest : public RowsScreenTest {
 protected:
  void SetUp() override {
    RowsScreenTest::SetUp();
    store().setBool(keys::rows::kNewPlayer, true);
    const fs::path real = GAMEHALL_ASSET_DIR;
    // The turkeyBlock directory is not linked as a whole: changing a file through such a link
    // would change the real assets.
    for (const fs::directory_entry& entry : fs::directory_iterator(real))
      if (entry.path().filename() != "turkeyBlock")
        fs::create_directory_symlink(entry.path(), root() / entry.path().filename());
    fs::create_directory(root() / "turkeyBlock");
    for (const fs::directory_entry& entry : fs::directory_iterator(real / "turkeyBlock")) {
      const fs::path name = entry.path().filename();
      // These two are copied because write() would follow a link and overwrite the real file.
      if (name == "level_0.xml" || name == "roles_1.xml")
        fs::copy_file(entry.path(), root() / "turkeyBlock" / name);
      else
        fs::create_symlink(entry.path(), root() / "turkeyBlock" / name);
    }
    // The fixture's set-up pointed the asset root at the real files, so it is changed here, once
    // the tree is complete.
    gh::FileUtils::instance().setAssetRoot(root().string());
  }
  fs::path root() const { return fs::path(assets_.path()); }
  fs::path file(const char* name) const { return root() / "turkeyBlock" / name; }
  std::string read(const char* name) const {
    std::ifstream in(file(name));
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // The stream is a temporary, so the file is closed and its content written out by the end of
  // this statement.
  void write(const char* name, const std::string& content) const { std::ofstream(file(name)) << content; }

  // No value means no toast; an empty string means a toast without a label, which the tests tell
  // apart.
  static std::optional<std::string> toastText() {
    gh::Node* toast = UIUtils::seekNodeByName(running(), GameToast::kPanelName);
    if (!toast) return std::nullopt;
    for (const gh::Ptr<gh::Node>& child : toast->getChildren())
      if (auto* label = dynamic_cast<gh::Label*>(child.get())) return label->getString();
    return std::string();
  }
  static bool hallRuns() { return UIUtils::seekNodeByName(running(), turkeyHallScene::kName) != nullptr; }

  TempDir assets_;
};

TEST_F(DamagedFilesTest, ADamagedOrMissingFileShowsAToastAndKeepsTheGameClosed) {
  const std::string levels = read("level_0.xml");
  const std::string roles = read("roles_1.xml");
  // Marks where pattern 50 begins; three of the cases are cut or patched at this point.
  const size_t fiftieth = levels.find("<level id=\"50\"");
  ASSERT_NE(fiftieth, std::string::npos);
  // The cut 30 characters on falls inside the tag. The patched file drops one attribute and takes
  // up the real text again after the tag's closing two characters. The file of 50 patterns is well
  // formed but has too few of them.
  const struct {
    const char* what;
    const char* name;
    std::optional<std::string> content;  // none: the file is missing
  } cases[] = {
      {"no level file", "level_0.xml", std::nullopt},
      {"no role file", "roles_1.xml", std::nullopt},
      {"level file cut off inside a pattern", "level_0.xml", levels.substr(0, fiftieth + 30)},
      {"pattern 50 without its exit_row", "level_0.xml",
       levels.substr(0, fiftieth) + "<level id=\"50\" role_id=\"0\" row=\"0\" col=\"0\" exit_col=\"0\"/>" +
           levels.substr(levels.find("/>", fiftieth) + 2)},
      {"only the first 50 patterns", "level_0.xml", levels.substr(0, fiftieth) + "</levels>"},
      {"role file that is not XML", "roles_1.xml", "role one_hor 1 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Both files are restored first, so a case differs from the real ones in a single file.
    write("level_0.xml", levels);
    write("roles_1.xml", roles);
    if (c.content)
      write(c.name, *c.content);
    else
      fs::remove(file(c.name));
    // A new capture for each case, so a message logged by an earlier one cannot satisfy the check.
    LogCapture log;
    gh::Director::getInstance().runWithScene(turkeyHallScene::createScene());
    screen::frames(2);
    ASSERT_TRUE(hallRuns());
    EXPECT_TRUE(log.contains("damaged or missing"));
    const std::optional<std::string> toast = toastText();
    ASSERT_TRUE(toast) << "a toast on the hall as it opens";
    EXPECT_FALSE(toast->empty());
    // The first toast has to be gone before start is pressed, or it could be mistaken for the one
    // that the press brings.
    wait(3);
    EXPECT_FALSE(toastText()) << "the toast goes";
    press("start");
    screen::frames(2);
    EXPECT_TRUE(hallRuns()) << "no game on half-read files";
    EXPECT_TRUE(toastText()) << "start says why";
    gh::Director::getInstance().end();
  }
}

// The counterpart of the damaged cases: the same temporary tree with untouched copies opens the
// game, so the refusals above come from the files and not from the tree.
TEST_F(DamagedFilesTest, WholeFilesOpenTheGameWithoutAToast) {
  LogCapture log;
  gh::Director::getInstance().runWithScene(turkeyHallScene::createScene());
  screen::frames(2);
  EXPECT_FALSE(toastText());
  EXPECT_FALSE(log.contains("damaged or missing"));
  press("start");
  screen::frames(2);
  EXPECT_NE(UIUtils::seekNodeByName(running(), turkeyGameLayer::kName), nullptr);
}

}  // namespace
}  // namespace rows_test

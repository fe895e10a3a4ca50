// Every layout shipped in the source assets and in the built asset folder loads strictly: no unknown
// key and no picture that the built asset folder lacks. A failure names the file and the key.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/ui/LayoutLoader.h"

namespace {

namespace fs = std::filesystem;

const std::set<std::string> kLayoutExtensions = {".json", ".ExportJson", ".csb"};

// Goes into subfolders too, and compares extensions with their case as written.
std::vector<fs::path> layoutsUnder(const fs::path& root) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.is_regular_file() && kLayoutExtensions.count(entry.path().extension().string()))
      found.push_back(entry.path());
  return found;
}

// The asset root and the log recorder are shared by the whole process, so SetUp() keeps the old
// root and TearDown() puts it back and stops the recorder for the tests that follow.
class LayoutFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    oldRoot_ = gh::FileUtils::instance().assetRoot();
    gh::FileUtils::instance().setAssetRoot(GAMEHALL_ASSET_DIR);
    gh::LogRecorder::start();
  }
  void TearDown() override {
    gh::LogRecorder::stop();
    gh::FileUtils::instance().setAssetRoot(oldRoot_);
  }

 private:
  std::string oldRoot_;
};

TEST_F(LayoutFiles, EveryShippedLayoutLoadsStrictly) {
  const fs::path roots[] = {fs::path(GAMEHALL_SOURCE_DIR) / "assets", fs::path(GAMEHALL_ASSET_DIR)};
  std::set<std::string> checked;
  for (const fs::path& root : roots) {
    for (const fs::path& file : layoutsUnder(root)) {
      // The path below the root, with forward slashes on every platform, so a layout found under
      // both roots has one entry in the set, though each copy is loaded.
      const std::string name = fs::relative(file, root).generic_string();
      checked.insert(name);
      const std::optional<std::string> text = gh::FileUtils::instance().getStringFromFile(file.string());
      // An unreadable file ends the test here, since there is no text to load; a layout that fails
      // to load is only noted below, so one run can report several.
      ASSERT_TRUE(text) << file;
      // Emptied for each file, so that the first line in the failure message belongs to this
      // layout.
      gh::LogRecorder::clear();
      const bool loaded = gh::ui::LayoutLoader::loadFromString(*text, file.string(),
                                                               gh::ui::LayoutLoader::Mode::Strict) != nullptr;
      EXPECT_TRUE(loaded) << (gh::LogRecorder::lines().empty() ? file.string() : gh::LogRecorder::lines()[0]);
    }
  }
  // With empty folders the loops would check nothing and the test would pass; one layout known by
  // name rules that out.
  EXPECT_TRUE(checked.count("picture/HallScene.json")) << "the search for layouts found not even the hall's";
}

}  // namespace

/*
 * Makes small folder trees on disk and checks which asset folder is chosen for a program's path,
 * and whether a known asset was found in it. The layout gives the build's program folder, its
 * assets, and the way from an installed program to its own.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "main/AssetFolder.h"
#include "support/TempDir.h"

namespace {
namespace fs = std::filesystem;

// A build tree with its assets, an install with its assets, and an install whose assets are gone.
class AssetFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const fs::path& dir : {root / "build/src/main", root / "opt/my game/bin", root / "broken/bin"})
      fs::create_directories(dir);
    for (const fs::path& assets : {root / "build/assets", root / "opt/my game/share/gamehall"}) {
      fs::create_directories(assets / "picture");
      std::ofstream(assets / "picture/Hall.json") << "{}";
    }
    layout = {root / "build/src/main", root / "build/assets", "../share/gamehall"};
  }

  TempDir temp;
  // Initialised from temp, so it must stay declared after it.
  fs::path root = temp.path();
  AssetLayout layout;
};

TEST_F(AssetFolderTest, BuiltProgramsReadTheBuildsAssetsAndInstalledOnesLookBesideThemselves) {
  struct Case {
    fs::path program;
    fs::path folder;
    bool found;
  };
  const Case cases[] = {
      {root / "build/src/main/gamehall", root / "build/assets", true},
      {{}, root / "build/assets", true},  // the program's own file is unknown (a browser)
      {root / "opt/my game/bin/gamehall", root / "opt/my game/share/gamehall", true},
      {root / "broken/bin/gamehall", root / "broken/share/gamehall", false},
  };
  for (const Case& c : cases) {
    const AssetFolder folder = locateAssets(c.program, layout, "picture/Hall.json");
    // Paths compare by their parts, not by what is on disk, so the result must have its ".."
    // resolved: broken/bin/../share/gamehall would not equal broken/share/gamehall.
    EXPECT_EQ(folder.path, c.folder) << c.program;
    EXPECT_EQ(folder.found, c.found) << c.program;
  }
}

}  // namespace

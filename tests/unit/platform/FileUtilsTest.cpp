#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/FileUtils.h"
#include "support/TempDir.h"

TEST(FileUtils, SearchesTheRootThenTheAddedPaths) {
  TempDir dir;
  std::filesystem::create_directories(dir.file("hrd/leltext"));
  std::ofstream(dir.file("a.txt")) << "root";
  std::ofstream(dir.file("hrd/a.txt")) << "hrd";
  std::ofstream(dir.file("hrd/leltext/b.txt")) << "level";

  gh::FileUtils& files = gh::FileUtils::instance();
  const std::string oldRoot = files.assetRoot();
  files.setAssetRoot(dir.path());
  files.addSearchPath("hrd");
  EXPECT_EQ(files.getStringFromFile("a.txt").value_or(""), "root");
  EXPECT_EQ(files.getStringFromFile("leltext/b.txt").value_or(""), "level");
  EXPECT_FALSE(files.isFileExist("missing.txt"));
  EXPECT_FALSE(files.getStringFromFile("missing.txt").has_value());
  files.setAssetRoot(oldRoot);
}

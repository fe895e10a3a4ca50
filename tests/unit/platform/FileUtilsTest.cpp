/*
 * Checks file lookup and whole-file reading against real files in a temporary folder. FileUtils is
 * one shared object, so a test that moves the asset root puts the old one back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/FileUtils.h"
#include "support/TempDir.h"

TEST(FileUtils, SearchesTheRootThenTheAddedPaths) {
  TempDir dir;
  std::filesystem::create_directories(dir.file("hrd/leltext"));
  // Each stream is a temporary that closes at the end of its statement, so the contents are on
  // disk before the reads. Since a.txt exists in both places, "root" shows which one wins.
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

TEST(FileUtils, AWholeFileReadFailsOnAFolderAndReadsAnEmptyFileAsEmpty) {
  TempDir dir;
  EXPECT_FALSE(gh::readWholeFile(dir.path()).has_value()) << "a folder is no file";
  EXPECT_FALSE(gh::readWholeFile(dir.file("missing")).has_value());
  { std::ofstream(dir.file("empty")); }
  // An empty file is a success with an empty string, distinct from the missing value that reports
  // a failure.
  EXPECT_EQ(gh::readWholeFile(dir.file("empty")), std::optional<std::string>(""));
  // 204807 bytes, so a reader working in blocks must also handle a partly filled last one.
  const std::string big(200 * 1024 + 7, 'q');
  { std::ofstream(dir.file("big"), std::ios::binary) << big; }
  EXPECT_EQ(gh::readWholeFile(dir.file("big")), std::optional<std::string>(big));
}

TEST(FileUtils, TheWritableFolderIsPrivate) {
  TempDir dir;
  const std::string folder = dir.file("data");
  gh::FileUtils& files = gh::FileUtils::instance();
  files.setWritablePath(folder);
  // Called for its effect on disk; the test itself never creates the folder.
  files.writablePath();
  // The mask keeps just the nine permission bits, which must equal full access for the owner and
  // none for others.
  EXPECT_EQ(std::filesystem::status(folder).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);
}

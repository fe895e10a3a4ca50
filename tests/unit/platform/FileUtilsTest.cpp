/*
 * Checks file lookup, whole-file reading and the choice of the writable folder. The FileUtils
 * object is shared by the process, as are the environment and the working directory, so the tests
 * save what they change or set it back at the end. Real files in a temporary folder are used
 * throughout.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/FileUtils.h"
#include "support/LogCapture.h"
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
  // Both folders hold an a.txt; the root is tried first, so its copy wins. The b.txt below exists
  // only under the added path.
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
  // An empty file must give an empty string, not nullopt, which is kept for failures. The braces
  // above close the stream, so the file is complete before it is read.
  EXPECT_EQ(gh::readWholeFile(dir.file("empty")), std::optional<std::string>(""));
  // 204807 bytes is large and odd, so a reader that works in even-sized blocks has to go round
  // many times and handle a short last piece.
  const std::string big(200 * 1024 + 7, 'q');
  { std::ofstream(dir.file("big"), std::ios::binary) << big; }
  EXPECT_EQ(gh::readWholeFile(dir.file("big")), std::optional<std::string>(big));
}

// A folder the program makes is private; one that was there keeps its mode (a shared folder
// given as --data-dir keeps its sticky bit and everyone's access).
TEST(FileUtils, TheWritableFolderIsPrivateWhenMadeAndKeepsTheModeItHad) {
  namespace fs = std::filesystem;
  TempDir dir;
  const std::string shared = dir.file("shared");
  fs::create_directory(shared);
  const fs::perms sharedMode = fs::perms::all | fs::perms::sticky_bit;
  // Set explicitly because the mode given at creation is cut down by the process's umask.
  fs::permissions(shared, sharedMode);
  gh::FileUtils& files = gh::FileUtils::instance();
  // The first folder and its parent do not exist yet and must come out open to the owner alone;
  // the second exists and must keep its mode.
  for (const auto& [folder, mode] :
       {std::pair{dir.file("data/new"), fs::perms::owner_all}, {shared, sharedMode}}) {
    SCOPED_TRACE(folder);
    files.setWritablePath(folder);
    EXPECT_EQ(files.writablePath(), folder + "/");
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::mask, mode);
  }
  // An empty path drops the explicit choice and returns to the default folder.
  files.setWritablePath("");
}

// Sets or clears an environment variable for the life of a test, then puts it back.
class ScopedEnv {
 public:
  // A variable that is set but empty differs from one that is not set, so that fact is kept apart
  // from the text. The text is copied because later setenv calls may invalidate the pointer from
  // getenv.
  explicit ScopedEnv(const char* name) : name_(name), had_(std::getenv(name)) {
    if (had_) old_ = std::getenv(name);
  }
  ~ScopedEnv() { set(had_ ? old_.c_str() : nullptr); }
  // Null removes the variable; an empty string sets it to empty.
  void set(const char* value) { value ? setenv(name_, value, 1) : unsetenv(name_); }

 private:
  const char* name_;
  bool had_;
  std::string old_;
};

// The default folder follows XDG_DATA_HOME when it is absolute, else HOME; with neither the log
// says where the data goes.
TEST(FileUtils, TheDefaultFolderFollowsTheEnvironmentAndSaysWhereWhenItHasNoHome) {
  TempDir dir;
  ScopedEnv xdg("XDG_DATA_HOME"), home("HOME");
  const std::string working = std::filesystem::current_path();
  // With no home the data goes under the working directory, so that is moved into the temporary
  // folder and put back at the end.
  std::filesystem::current_path(dir.path());
  // Named strings, because the cases keep only pointers into them.
  const std::string homeDir = dir.file("home"), xdgDir = dir.file("xdg");
  struct Case {
    const char* xdg;
    const char* home;
    std::string folder;
    std::string line;  // empty: nothing is said
  };
  const Case cases[] = {
      {xdgDir.c_str(), homeDir.c_str(), xdgDir + "/gamehall/", ""},
      {"relative/data", homeDir.c_str(), homeDir + "/.local/share/gamehall/",
       "is not an absolute path; ignored"},
      {"", homeDir.c_str(), homeDir + "/.local/share/gamehall/", ""},
      {nullptr, nullptr, dir.path() + "/gamehall-data/",
       "the data goes to " + dir.path() + "/gamehall-data/"},
  };
  gh::FileUtils& files = gh::FileUtils::instance();
  // Called once for all cases: the default has to be worked out afresh from the environment each
  // time the path is asked for.
  files.setWritablePath("");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    LogCapture logs;
    xdg.set(c.xdg);
    home.set(c.home);
    EXPECT_EQ(files.writablePath(), c.folder);
    EXPECT_TRUE(std::filesystem::is_directory(c.folder));
    // A case with no line demands complete silence, so an empty XDG_DATA_HOME must count as unset
    // without a word.
    EXPECT_TRUE(c.line.empty() ? logs.lines().empty() : logs.contains(c.line));
  }
  std::filesystem::current_path(working);
}

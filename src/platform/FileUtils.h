#pragma once
#include <optional>
#include <string>
#include <vector>

namespace gh {

// Asset lookup and the writable folder. Asset names are relative ("picture/HallScene.json");
// they are looked up under the asset root, then under each added search path in order.
class FileUtils {
 public:
  static FileUtils& instance();

  void setAssetRoot(const std::string& root);
  const std::string& assetRoot() const { return assetRoot_; }
  // A folder relative to the asset root (or absolute), searched after the root itself.
  void addSearchPath(const std::string& path);
  const std::vector<std::string>& searchPaths() const { return searchPaths_; }

  // The full path of an existing asset, or empty when no search path has it.
  std::string fullPathForFilename(const std::string& name) const;
  bool isFileExist(const std::string& name) const;
  // The whole file, or nothing when it is missing or unreadable.
  std::optional<std::string> getStringFromFile(const std::string& name) const;
  // The non-empty lines of an asset text file; none when it cannot be read.
  std::vector<std::string> listFromFile(const std::string& name) const;

  // Ends with '/'. $XDG_DATA_HOME/gamehall, else ~/.local/share/gamehall, unless set; made (0700)
  // when missing. An environment that leaves no such folder is said once in the log.
  std::string writablePath() const;
  void setWritablePath(const std::string& dir);

 private:
  FileUtils();
  std::string assetRoot_;
  std::vector<std::string> searchPaths_;
  std::string writablePath_;
  mutable std::string lastRemark_;
};

// Reads a file by its real path; nothing when it cannot be read.
std::optional<std::string> readWholeFile(const std::string& path);

}  // namespace gh

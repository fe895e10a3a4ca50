#include "platform/FileUtils.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace gh {
namespace fs = std::filesystem;

namespace {
std::string withSlash(std::string dir) {
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

std::string defaultWritablePath() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return withSlash(xdg) + "gamehall/";
  if (const char* home = std::getenv("HOME"); home && *home)
    return withSlash(home) + ".local/share/gamehall/";
  return "./gamehall-data/";
}
}  // namespace

FileUtils& FileUtils::instance() {
  static FileUtils files;
  return files;
}

FileUtils::FileUtils() : assetRoot_("assets/") {}

void FileUtils::setAssetRoot(const std::string& root) { assetRoot_ = withSlash(root); }

void FileUtils::addSearchPath(const std::string& path) { searchPaths_.push_back(withSlash(path)); }

std::string FileUtils::fullPathForFilename(const std::string& name) const {
  if (name.empty()) return {};
  std::error_code error;
  if (name.front() == '/') return fs::is_regular_file(name, error) ? name : std::string();
  const std::string inRoot = assetRoot_ + name;
  if (fs::is_regular_file(inRoot, error)) return inRoot;
  for (const std::string& dir : searchPaths_) {
    const std::string candidate = (dir.front() == '/' ? dir : assetRoot_ + dir) + name;
    if (fs::is_regular_file(candidate, error)) return candidate;
  }
  return {};
}

bool FileUtils::isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }

std::optional<std::string> FileUtils::getStringFromFile(const std::string& name) const {
  const std::string path = fullPathForFilename(name);
  if (path.empty()) return std::nullopt;
  return readWholeFile(path);
}

std::string FileUtils::writablePath() const {
  const std::string dir = writablePath_.empty() ? defaultWritablePath() : writablePath_;
  std::error_code ignored;
  fs::create_directories(dir, ignored);
  return dir;
}

void FileUtils::setWritablePath(const std::string& dir) { writablePath_ = withSlash(dir); }

std::optional<std::string> readWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream content;
  content << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return content.str();
}

}  // namespace gh

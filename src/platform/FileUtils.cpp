/*
 * Turns asset names into paths, reads files whole and supplies the folder for saved data. Every
 * lookup by name goes through fullPathForFilename, which tests the disk on each call, so a changed
 * root or search path takes effect at once. Stored folders end with a slash, so paths are built by
 * plain joining.
 */
#include "platform/FileUtils.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/Log.h"

namespace gh {
namespace fs = std::filesystem;

namespace {
std::string withSlash(std::string dir) {
  // An empty folder stays empty; a slash would turn it into the filesystem root.
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

// $XDG_DATA_HOME/gamehall, else ~/.local/share/gamehall. A relative XDG_DATA_HOME is ignored, as
// the XDG rules ask; with no home either, a folder under the working folder, and remark says why.
std::string defaultWritablePath(std::string& remark) {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg == '/') return withSlash(xdg) + "gamehall/";
  if (xdg && *xdg) remark = std::string("XDG_DATA_HOME \"") + xdg + "\" is not an absolute path; ignored. ";
  if (const char* home = std::getenv("HOME"); home && *home)
    return withSlash(home) + ".local/share/gamehall/";
  std::error_code ignored;
  const std::string here = withSlash(fs::absolute("gamehall-data", ignored).string());
  // Appended, so a remark about a relative XDG_DATA_HOME is kept in front.
  remark += "HOME is not set and XDG_DATA_HOME names no absolute folder; the data goes to " + here;
  return here;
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
  // An absolute name is taken as it is or not at all; the search paths are not tried.
  if (name.front() == '/') return fs::is_regular_file(name, error) ? name : std::string();
  const std::string inRoot = assetRoot_ + name;
  if (fs::is_regular_file(inRoot, error)) return inRoot;
  for (const std::string& dir : searchPaths_) {
    // With root "assets/", search path "hd/" and name "a.png" this tries "assets/hd/a.png".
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

std::vector<std::string> FileUtils::listFromFile(const std::string& name) const {
  std::vector<std::string> lines;
  const std::optional<std::string> text = getStringFromFile(name);
  // "a\n\nb" gives "a" and "b". Without a final newline, end is the text size and start moves past
  // it, which ends the loop.
  for (size_t start = 0; text && start < text->size();) {
    size_t end = text->find('\n', start);
    if (end == std::string::npos) end = text->size();
    if (end > start) lines.push_back(text->substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::string FileUtils::writablePath() const {
  std::string remark;
  const std::string dir = writablePath_.empty() ? defaultWritablePath(remark) : writablePath_;
  if (!remark.empty() && remark != lastRemark_) log("FileUtils: %s", remark.c_str());
  // Stored even when empty, so a problem that goes away and returns is logged again.
  lastRemark_ = remark;
  // Failures to make the folder are not reported; the path is returned all the same.
  std::error_code ignored;
  // The player's progress is nobody else's; a folder that was already there keeps its own mode.
  if (!fs::exists(dir, ignored) && fs::create_directories(dir, ignored))
    fs::permissions(dir, fs::perms::owner_all, ignored);
  return dir;
}

// An empty string brings back the default folder. Nothing is created until writablePath is called.
void FileUtils::setWritablePath(const std::string& dir) { writablePath_ = withSlash(dir); }

std::optional<std::string> readWholeFile(const std::string& path) {
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return std::nullopt;
  // Taken before reading, so a file that changes size meanwhile gives nothing instead of a partial
  // text.
  const auto expected = fs::file_size(path, error);
  if (error) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string content;
  char buffer[1 << 16];
  // The last block is usually short and makes read fail, but gcount still reports its bytes. A
  // file of 70000 bytes comes as 65536 and then 4464.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
    content.append(buffer, static_cast<size_t>(in.gcount()));
  // The loop ends at the end of the file (eof) or on a failed read (bad): only the first is a whole file.
  if (in.bad() || !in.eof() || content.size() != expected) return std::nullopt;
  return content;
}

}  // namespace gh

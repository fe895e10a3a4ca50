#include "platform/FileUtils.h"
#include "platform/sdl/FontLocator.h"

// In the browser there is no font configuration: the build ships two faces in the asset folder's
// "fonts/", a Latin one and the CJK one cut down to the characters of the program's own texts.

namespace gh {

namespace {

FontFile font(const char* name) {
  std::string root = FileUtils::instance().assetRoot();
  if (!root.empty() && root.back() != '/') root += '/';
  return FontFile{root + "fonts/" + name, 0};
}

}  // namespace

std::optional<FontFile> FontLocator::match(const std::string& pattern) {
  return font(pattern.find(":lang=zh") != std::string::npos ? "cjk.ttf" : "latin.ttf");
}

std::vector<FontFile> FontLocator::chainFor(const std::string&) {
  return {font("latin.ttf"), font("cjk.ttf")};
}

}  // namespace gh

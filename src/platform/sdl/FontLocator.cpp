/*
 * Turns a font pattern into an installed file and face by asking fontconfig. FontLocator::match
 * puts a cache in front of lookUp, which starts the library on first use. chainFor builds on match
 * to list the fonts to try for a family. The cache is a plain static map without a lock.
 */
#include "platform/sdl/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "platform/Log.h"

namespace gh {

namespace {

// fontconfig keeps its configuration for the life of the process; hand it back at exit.
bool startFontconfig() {
  // The static initializer runs once, so a failed start is remembered and not retried.
  static const bool started = [] {
    if (!FcInit()) return false;
    std::atexit(FcFini);
    return true;
  }();
  return started;
}

std::optional<FontFile> lookUp(const std::string& pattern) {
  if (!startFontconfig()) return std::nullopt;
  FcPattern* query = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
  if (!query) return std::nullopt;
  FcPatternAddBool(query, FC_SCALABLE, FcTrue);
  // Both substitutions must be done before FcFontMatch, which expects a completed query.
  FcConfigSubstitute(nullptr, query, FcMatchPattern);
  FcDefaultSubstitute(query);
  FcResult result = FcResultNoMatch;
  FcPattern* found = FcFontMatch(nullptr, query, &result);
  std::optional<FontFile> file;
  FcChar8* path = nullptr;
  if (found && FcPatternGetString(found, FC_FILE, 0, &path) == FcResultMatch) {
    int index = 0;
    FcPatternGetInteger(found, FC_INDEX, 0, &index);
    // The path belongs to the found pattern, so it is copied into the FontFile before that pattern
    // is destroyed.
    file = FontFile{reinterpret_cast<const char*>(path), index};
  }
  if (found) FcPatternDestroy(found);
  FcPatternDestroy(query);
  return file;
}

}  // namespace

std::optional<FontFile> FontLocator::match(const std::string& pattern) {
  static std::map<std::string, std::optional<FontFile>> cache;
  auto it = cache.find(pattern);
  if (it == cache.end()) {
    // An empty result is cached as well, so a failing pattern is looked up and logged once.
    it = cache.emplace(pattern, lookUp(pattern)).first;
    if (!it->second) gh::log("FontLocator: no font installed for \"%s\"", pattern.c_str());
  }
  return it->second;
}

std::vector<FontFile> FontLocator::chainFor(const std::string& family) {
  std::vector<FontFile> chain;
  for (const std::string& pattern : {family, std::string("sans-serif:lang=zh-cn")}) {
    std::optional<FontFile> file = match(pattern);
    // Both patterns can resolve to the same file and face, which is then listed once.
    if (file && std::find(chain.begin(), chain.end(), *file) == chain.end()) chain.push_back(*file);
  }
  return chain;
}

}  // namespace gh

/*
 * Builds the asset files that the manifests describe. A run loads and checks all manifests, writes
 * the picture lists, then goes through the entries in order: one with a real file in the source
 * folder is only counted, the rest are synthesized or painted and saved. The first failure ends
 * the run with its message in the error string, and files already written stay.
 */
#include "ArtGenerator.h"

#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "ArtPainter.h"
#include "SoundSynth.h"
#include "platform/FileUtils.h"

namespace gh::art {

namespace fs = std::filesystem;

ArtGenerator::ArtGenerator(std::string artDir, std::string sourceDir, std::string outDir)
    : artDir_(std::move(artDir)), sourceDir_(std::move(sourceDir)), outDir_(std::move(outDir)) {}

std::optional<std::vector<ArtEntry>> ArtGenerator::loadManifests(const std::string& artDir,
                                                                 std::string& error) {
  std::vector<fs::path> files;
  std::error_code failure;
  // Given the error code, the iterator does not throw when the folder cannot be opened: it equals
  // the end, the loop is skipped and the check below reports it.
  for (const auto& item : fs::directory_iterator(artDir, failure)) {
    if (item.path().extension() == ".art") files.push_back(item.path());
  }
  if (failure) {
    error = artDir + ": " + failure.message();
    return std::nullopt;
  }
  // Directory order is unspecified; sorting fixes the output order, and which of two duplicates
  // gets blamed, whatever the file system returns.
  std::sort(files.begin(), files.end());
  std::vector<ArtEntry> all;
  std::map<std::string, std::string> seen;
  for (const fs::path& file : files) {
    std::optional<std::string> text = readWholeFile(file.string());
    if (!text) {
      error = file.string() + ": cannot be read";
      return std::nullopt;
    }
    auto entries = parseManifest(*text, file.filename().string(), error);
    if (!entries) return std::nullopt;
    for (ArtEntry& entry : *entries) {
      auto [it, fresh] = seen.emplace(entry.name, entry.origin);
      if (!fresh) {
        error = entry.origin + ": " + entry.name + " is already given at " + it->second;
        return std::nullopt;
      }
      all.push_back(std::move(entry));
    }
  }
  return all;
}

bool ArtGenerator::writeEntry(const ArtEntry& entry, ArtPainter& painter, std::string& error) {
  fs::path out = fs::path(outDir_) / entry.name;
  std::error_code ignored;
  // A failure here is not reported by itself: the write below then fails and names the path.
  fs::create_directories(out.parent_path(), ignored);
  if (entry.isSound()) {
    std::vector<int16_t> samples = SoundSynth::synthesize(entry, error);
    if (samples.empty()) return false;
    if (!SoundSynth::writeSound(out.string(), samples, SoundSynth::kEffectKilobits)) {
      error = out.string() + ": cannot be written";
      return false;
    }
    return true;
  }
  SurfacePtr picture = painter.paint(entry, error);
  if (!picture) {
    if (error.empty()) error = entry.origin + ": cannot draw " + entry.name;
    return false;
  }
  // PNG data also for ".jpg" names: pictures are read by their content.
  if (IMG_SavePNG(picture.get(), out.string().c_str()) != 0) {
    error = out.string() + ": " + IMG_GetError();
    return false;
  }
  return true;
}

// For each manifest NAME.art, OUT_DIR/art/NAME.pictures: its pictures' names, one a line, in the
// manifest's order, so that the program can decode a part's pictures before it needs them.
bool ArtGenerator::writePictureLists(const std::vector<ArtEntry>& entries, std::string& error) {
  std::map<std::string, std::string> lists;
  for (const ArtEntry& entry : entries) {
    if (entry.isSound()) continue;
    // An origin "hall.art:12" is cut to "hall.art", whose stem gives "hall.pictures". Pictures
    // with a real source file are listed too, since run looks for those only later.
    const std::string manifest = entry.origin.substr(0, entry.origin.find(':'));
    lists[fs::path(manifest).stem().string()] += entry.name + "\n";
  }
  const fs::path folder = fs::path(outDir_) / "art";
  std::error_code ignored;
  fs::create_directories(folder, ignored);
  for (const auto& [name, list] : lists) {
    const fs::path path = folder / (name + ".pictures");
    std::ofstream out(path, std::ios::binary);
    out << list;
    if (!out.flush()) {
      error = path.string() + ": cannot be written";
      return false;
    }
  }
  return true;
}

bool ArtGenerator::run(std::string& error) {
  std::optional<std::vector<ArtEntry>> entries = loadManifests(artDir_, error);
  if (!entries || !writePictureLists(*entries, error)) return false;
  TextRenderer text;
  // The painter keeps a reference to the renderer, so the renderer is declared first and outlives
  // it.
  ArtPainter painter(text);
  written_ = kept_ = 0;
  for (const ArtEntry& entry : *entries) {
    std::error_code ignored;
    // With an empty source folder the path would be relative to the working directory, and a file
    // lying there could suppress an entry.
    if (!sourceDir_.empty() && fs::is_regular_file(fs::path(sourceDir_) / entry.name, ignored)) {
      ++kept_;
      continue;
    }
    if (!writeEntry(entry, painter, error)) return false;
    ++written_;
  }
  return true;
}

}  // namespace gh::art

#pragma once
#include <optional>
#include <string>
#include <vector>

#include "ArtManifest.h"

namespace gh::art {

// Turns the manifests into files: every "*.art" file of the art folder, in name order, each entry
// written under its name into the output folder, unless the source asset folder holds a real file
// of that name (which the asset copy step brings over instead).
class ArtGenerator {
 public:
  ArtGenerator(std::string artDir, std::string sourceDir, std::string outDir);

  // False with ERROR on a malformed manifest or a file that cannot be written.
  bool run(std::string& error);
  int written() const { return written_; }
  int kept() const { return kept_; }

  // All entries of the folder's manifests; names must be unique.
  static std::optional<std::vector<ArtEntry>> loadManifests(const std::string& artDir, std::string& error);

 private:
  bool writePictureLists(const std::vector<ArtEntry>& entries, std::string& error);
  bool writeEntry(const ArtEntry& entry, class ArtPainter& painter, std::string& error);

  std::string artDir_, sourceDir_, outDir_;
  int written_ = 0;
  int kept_ = 0;
};

}  // namespace gh::art

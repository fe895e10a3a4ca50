#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace gh::art {

// One picture or sound of the art manifest, with "%d" already replaced for numbered entries.
struct ArtEntry {
  std::string name;   // asset name, e.g. "picture/HallScene/btn_game_1.png"
  std::string shape;  // e.g. "rounded", "digits", "tone"
  std::map<std::string, std::string> keys;
  std::string origin;  // "file:line", for messages
  int number = 0;      // the number that replaced "%d" (0 for a plain entry)

  bool isSound() const;
  std::string get(const std::string& key, const std::string& fallback = {}) const;
  int getInt(const std::string& key, int fallback) const;
  double getDouble(const std::string& key, double fallback) const;
};

// Reads manifest text (the format is documented at the top of assets/art/manifest.art). On a
// malformed line, returns nothing and sets ERROR to "origin: what is wrong".
std::optional<std::vector<ArtEntry>> parseManifest(const std::string& text, const std::string& fileName,
                                                   std::string& error);

// Parses "WxH"; false when malformed.
bool parseSize(const std::string& text, int& width, int& height);
// Narrows WIDTH x HEIGHT to the box X,Y,WxH given in TEXT (none: the whole picture).
bool parseBox(const std::string& text, int& x, int& y, int& width, int& height);

}  // namespace gh::art

#pragma once
#include <string>
#include <vector>

// Finds the asset names that code and content files use, for the check that the asset folder has
// them all. A name counts when it ends in one of the asset extensions (pictures, sounds, layouts,
// particle effects, level and data files).
class AssetNameScanner {
 public:
  struct Use {
    std::string name;
    std::string where;  // "file:line"
  };

  static bool hasAssetExtension(const std::string& text);
  // The string literals of C++ source text (comments and character literals skipped).
  static std::vector<Use> inSource(const std::string& text, const std::string& file);
  // Every string value of a layout (JSON) that names an asset; a file that is not JSON gives one
  // use named "<not JSON>" so that the check fails on it.
  static std::vector<Use> inLayout(const std::string& text, const std::string& file);
  // Attribute values of an XML file that name an asset.
  static std::vector<Use> inXml(const std::string& text, const std::string& file);
  // NAME once per number FIRST..LAST, every "%d" in it replaced by that number (as the art manifest
  // does); NAME itself when it has no "%d".
  static std::vector<std::string> expand(const std::string& name, int first, int last);
};

#pragma once
#include <optional>
#include <string>
#include <vector>

namespace gh {

// A font file and the face inside it (collections hold several).
struct FontFile {
  std::string path;
  int index = 0;
  bool operator==(const FontFile&) const = default;
};

// Finds installed fonts through fontconfig. Results are cached; main thread only.
class FontLocator {
 public:
  // The font fontconfig chooses for a pattern ("DejaVu Sans", "Helvetica", "sans-serif:lang=zh-cn");
  // unknown families are substituted, so this is empty only when no font is installed at all.
  static std::optional<FontFile> match(const std::string& pattern);
  // Fonts to try, in order, for a text in FAMILY: its own match, then a CJK font for the Chinese texts.
  static std::vector<FontFile> chainFor(const std::string& family);
};

}  // namespace gh

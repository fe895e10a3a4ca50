#pragma once
#include <array>
#include <string>
#include <vector>

namespace gh {

// 100 values indexed [column × 10 + row]: 0–4 a star of that colour, 6 an empty cell.
using StarLayout = std::array<int, 100>;

// The level game's layouts, read from a text asset. The text holds the levels in order, each as
//   level N
// followed by ten lines of ten values, the top row first and column 0 on the left, where 0–4 is a
// star's colour and '.' an empty cell. Blank lines and lines starting with '#' are skipped.
class StarLayouts {
 public:
  static constexpr const char* kAssetName = "stars/levels.txt";
  static constexpr int kLevelCount = 75;

  // Reads the asset through the file lookup; false (with a log line and error()) on any fault,
  // keeping nothing of a bad file. The asset must hold all kLevelCount levels.
  bool load(const std::string& assetName = kAssetName);
  bool parse(const std::string& text);

  int count() const { return static_cast<int>(layouts_.size()); }
  // The layout of a level numbered from 1, or none.
  const StarLayout* layout(int level) const;
  const std::string& error() const { return error_; }

  // The text form of one layout, as the file writes it.
  static std::string format(int level, const StarLayout& layout);

 private:
  bool fail(const std::string& message);

  std::vector<StarLayout> layouts_;
  std::string error_;
};

}  // namespace gh

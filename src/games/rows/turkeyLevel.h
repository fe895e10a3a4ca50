#pragma once
#include <string>
#include <vector>

namespace tinyxml2 {
class XMLElement;
}

namespace gh {

// One row pattern of the level file: entry n is a block of shape roleIds[n] at (rows[n], cols[n]).
class turkeyLevel {
 public:
  static constexpr const char* kFileName = "turkeyBlock/level_0.xml";

  // Patterns in file order, addressed by position.
  static std::vector<turkeyLevel> s_levelVec;

  // Reloads s_levelVec from the level file in the assets; false when the file is missing or a
  // fault stopped the reading (the patterns read before it stay).
  static bool initStatic();
  // Replaces s_levelVec with the patterns of an XML text; as initStatic for faults.
  static bool parseData(const std::string& xml, const std::string& fileName = kFileName);

  // Reads one <level>; false when a required attribute is missing.
  bool init(const tinyxml2::XMLElement& element, const std::string& fileName, int index);

  int id() const { return id_; }
  const std::vector<int>& roleIds() const { return roleIds_; }
  const std::vector<int>& rows() const { return rows_; }
  const std::vector<int>& cols() const { return cols_; }
  int exitCol() const { return exitCol_; }
  int exitRow() const { return exitRow_; }
  // Entries that have a shape, a row and a column.
  size_t entryCount() const;

 private:
  int id_ = 0;
  std::vector<int> roleIds_;
  std::vector<int> rows_;
  std::vector<int> cols_;
  int exitCol_ = 0;
  int exitRow_ = 0;
};

}  // namespace gh

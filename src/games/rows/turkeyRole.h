#pragma once
#include <memory>
#include <string>
#include <vector>

namespace tinyxml2 {
class XMLElement;
}

namespace gh {

// One block shape of the role file: a block one to four cells wide.
class turkeyRole {
 public:
  static constexpr const char* kFileName = "turkeyBlock/roles_1.xml";

  // Shapes in file order; a pattern addresses a shape by its position here. Blocks share them.
  static std::vector<std::shared_ptr<turkeyRole>> s_roleVec;

  // Reloads s_roleVec from the role file in the assets; false when the file is missing or a
  // fault stopped the reading (the shapes read before it stay).
  static bool initStatic();
  // Replaces s_roleVec with the shapes of an XML text; as initStatic for faults.
  static bool parseData(const std::string& xml, const std::string& fileName = kFileName);
  // "one_hor" … "four_hor" read as 1 … 4; anything else as 0.
  static int getTypeByChar(const char* type);

  // Reads one <role>; false when a required attribute is missing.
  bool init(const tinyxml2::XMLElement& element, const std::string& fileName, int index);

  int id() const { return id_; }
  const std::string& imageName() const { return imageName_; }
  int type() const { return type_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  int id_ = 0;
  std::string imageName_;
  int type_ = 0;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace gh

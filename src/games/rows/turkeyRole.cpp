/*
 * Loads the block shapes from XML into one static vector of shared pointers. initStatic reads the
 * asset, parseData walks the <role> elements and init fills one shape from each. Clearing the
 * vector drops only its own references, so a shape still held elsewhere outlives a reload.
 */
#include "games/rows/turkeyRole.h"

#include <tinyxml2.h>

#include <cstring>

#include "games/rows/turkeyXmlFields.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"

namespace gh {

std::vector<std::shared_ptr<turkeyRole>> turkeyRole::s_roleVec;

bool turkeyRole::initStatic() {
  s_roleVec.clear();
  const std::optional<std::string> xml = FileUtils::instance().getStringFromFile(kFileName);
  if (!xml) {
    gh::log("%s: file not found", kFileName);
    return false;
  }
  return parseData(*xml);
}

bool turkeyRole::parseData(const std::string& xml, const std::string& fileName) {
  s_roleVec.clear();
  tinyxml2::XMLDocument document;
  const tinyxml2::XMLElement* root = turkeyXmlFields::rootOf(document, xml.data(), xml.size(), fileName);
  if (!root) return false;
  int index = 0;
  for (const tinyxml2::XMLElement* element = root->FirstChildElement("role"); element;
       element = element->NextSiblingElement("role"), ++index) {
    auto role = std::make_shared<turkeyRole>();
    // A shape joins the vector only once complete: a fault in the third element leaves the first
    // two at positions 0 and 1.
    if (!role->init(*element, fileName, index)) return false;
    s_roleVec.push_back(std::move(role));
  }
  return true;
}

int turkeyRole::getTypeByChar(const char* type) {
  if (!type) return 0;
  static constexpr const char* kTypes[] = {"one_hor", "two_hor", "three_hor", "four_hor"};
  // The match is exact, and its position gives the result: "three_hor" is found at i = 2 and
  // returns 3.
  for (int i = 0; i < 4; ++i)
    if (std::strcmp(type, kTypes[i]) == 0) return i + 1;
  return 0;
}

bool turkeyRole::init(const tinyxml2::XMLElement& element, const std::string& fileName, int index) {
  using turkeyXmlFields::required;
  const auto id = required(element, "id", fileName, index);
  const auto imageName = required(element, "image_name", fileName, index);
  const auto type = required(element, "type", fileName, index);
  const auto width = required(element, "width", fileName, index);
  const auto height = required(element, "height", fileName, index);
  // Tested after all five lookups, so one failure logs every missing attribute of the element.
  if (!id || !imageName || !type || !width || !height) return false;
  id_ = turkeyXmlFields::toInt(*id);
  imageName_ = *imageName;
  // An unknown type word is no fault: it is stored as 0 and the shape is still accepted.
  type_ = getTypeByChar(*type);
  width_ = turkeyXmlFields::toInt(*width);
  height_ = turkeyXmlFields::toInt(*height);
  return true;
}

}  // namespace gh

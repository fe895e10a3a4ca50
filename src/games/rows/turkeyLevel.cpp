/*
 * Loads the row patterns from XML into one static vector. initStatic fetches the text and passes
 * it to parseData, which finds the root and lets init fill one object per <level>. Both loaders
 * clear the vector first, so references into it do not survive a reload.
 */
#include "games/rows/turkeyLevel.h"

#include <tinyxml2.h>

#include <algorithm>

#include "games/rows/turkeyXmlFields.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"

namespace gh {

std::vector<turkeyLevel> turkeyLevel::s_levelVec;

bool turkeyLevel::initStatic() {
  s_levelVec.clear();
  const std::optional<std::string> xml = FileUtils::instance().getStringFromFile(kFileName);
  if (!xml) {
    gh::log("%s: file not found", kFileName);
    return false;
  }
  return parseData(*xml);
}

bool turkeyLevel::parseData(const std::string& xml, const std::string& fileName) {
  s_levelVec.clear();
  // Owns the nodes that root and element point to, so it must outlive the loop; the levels copy
  // what they keep.
  tinyxml2::XMLDocument document;
  const tinyxml2::XMLElement* root = turkeyXmlFields::rootOf(document, xml.data(), xml.size(), fileName);
  if (!root) return false;
  int index = 0;
  for (const tinyxml2::XMLElement* element = root->FirstChildElement("level"); element;
       element = element->NextSiblingElement("level"), ++index) {
    turkeyLevel level;
    if (!level.init(*element, fileName, index)) return false;
    s_levelVec.push_back(std::move(level));
  }
  return true;
}

bool turkeyLevel::init(const tinyxml2::XMLElement& element, const std::string& fileName, int index) {
  const auto exitCol = turkeyXmlFields::required(element, "exit_col", fileName, index);
  const auto exitRow = turkeyXmlFields::required(element, "exit_row", fileName, index);
  // Tested after both lookups, so each missing attribute is logged and no member has changed on
  // failure.
  if (!exitCol || !exitRow) return false;
  id_ = turkeyXmlFields::toInt(element.Attribute("id"));
  roleIds_ = turkeyXmlFields::toIntList(element.Attribute("role_id"));
  rows_ = turkeyXmlFields::toIntList(element.Attribute("row"));
  cols_ = turkeyXmlFields::toIntList(element.Attribute("col"));
  exitCol_ = turkeyXmlFields::toInt(*exitCol);
  exitRow_ = turkeyXmlFields::toInt(*exitRow);
  return true;
}

// The lists may differ in length: 5 shapes, 5 rows and 4 columns give 4 entries.
size_t turkeyLevel::entryCount() const { return std::min({roleIds_.size(), rows_.size(), cols_.size()}); }

}  // namespace gh

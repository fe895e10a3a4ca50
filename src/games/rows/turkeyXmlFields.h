#pragma once
#include <optional>
#include <string>
#include <vector>

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

// Field readers shared by the role and level files.
namespace gh::turkeyXmlFields {

// A decimal integer as the files write it; text that is not a number (or out of range) reads as 0.
int toInt(const char* text);
// Pieces split at each ','; every piece read as by toInt. An empty text gives an empty list.
std::vector<int> toIntList(const char* text);

// The attribute's text, or nothing (with a log line naming the file, element and attribute).
std::optional<const char*> required(const tinyxml2::XMLElement& element, const char* attribute,
                                    const std::string& fileName, int index);

// The first child element of the parsed document, or null with a log line naming the file.
const tinyxml2::XMLElement* rootOf(tinyxml2::XMLDocument& document, const char* data, size_t size,
                                   const std::string& fileName);

}  // namespace gh::turkeyXmlFields

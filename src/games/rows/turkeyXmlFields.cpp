/*
 * Turns attribute text into numbers and lists, and finds a document's root. Bad number text
 * quietly becomes 0, while a missing required attribute or a failed parse is logged and returned
 * for the caller to act on. The returned pointers lead into the document and are valid only while
 * it lives.
 */
#include "games/rows/turkeyXmlFields.h"

#include <tinyxml2.h>

#include <cctype>
#include <charconv>
#include <string_view>

#include "platform/Log.h"

namespace gh::turkeyXmlFields {

int toInt(const char* text) {
  if (!text) return 0;
  std::string_view piece(text);
  while (!piece.empty() && std::isspace(static_cast<unsigned char>(piece.front()))) piece.remove_prefix(1);
  // from_chars takes a leading minus but neither spaces nor a plus, so both are removed first.
  if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
  // Only the start must be numeric: "12px" gives 12.
  if (error != std::errc() || end == piece.data()) return 0;
  return value;
}

std::vector<int> toIntList(const char* text) {
  std::vector<int> values;
  if (!text || !*text) return values;
  std::string piece;
  for (const char* c = text;; ++c) {
    if (*c == ',' || *c == '\0') {
      // Empty pieces count as 0, which keeps later positions in place: "1,,3" gives 1, 0, 3 and
      // "1," gives 1, 0.
      values.push_back(toInt(piece.c_str()));
      piece.clear();
      if (*c == '\0') break;
    } else {
      piece += *c;
    }
  }
  return values;
}

std::optional<const char*> required(const tinyxml2::XMLElement& element, const char* attribute,
                                    const std::string& fileName, int index) {
  if (const char* value = element.Attribute(attribute)) return value;
  gh::log("%s: element <%s> #%d lacks the attribute \"%s\"; reading stops here", fileName.c_str(),
          element.Name(), index, attribute);
  return std::nullopt;
}

const tinyxml2::XMLElement* rootOf(tinyxml2::XMLDocument& document, const char* data, size_t size,
                                   const std::string& fileName) {
  if (document.Parse(data, size) != tinyxml2::XML_SUCCESS) {
    gh::log("%s: not well-formed XML (%s at line %d)", fileName.c_str(), document.ErrorName(),
            document.ErrorLineNum());
    return nullptr;
  }
  const tinyxml2::XMLElement* root = document.FirstChildElement();
  if (!root) gh::log("%s: no root element", fileName.c_str());
  return root;
}

}  // namespace gh::turkeyXmlFields

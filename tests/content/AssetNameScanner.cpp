/*
 * Collects the strings that end in an asset extension, with one scanner for each kind of file.
 * inSource() walks C++ text by hand, so that comments and character literals cannot be taken for
 * strings; inLayout() gathers the strings of parsed JSON; inXml() matches attributes with a
 * regular expression. All three filter through hasAssetExtension(). expand() stands apart and
 * turns a numbered name into the list of names it stands for.
 */
#include "AssetNameScanner.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <regex>

namespace {

// Compared with their case as written, so "a.PNG" does not count.
const char* const kExtensions[] = {".png",        ".jpg", ".mp3",   ".wav", ".ogg", ".json",
                                   ".ExportJson", ".csb", ".plist", ".xml", ".txt", ".db"};

std::string where(const std::string& file, int line) { return file + ":" + std::to_string(line); }

// Reads a quoted literal starting at text[i] (the opening quote); returns the index after it.
size_t readQuoted(const std::string& text, size_t i, int& line, std::string* value) {
  const char quote = text[i++];
  for (; i < text.size() && text[i] != quote; ++i) {
    if (text[i] == '\n') ++line;  // unterminated: stop counting nonsense at the line's end
    // The character after a backslash is taken as it is, so an escaped quote does not end the
    // literal. The backslash itself is dropped from the value.
    if (text[i] == '\\' && i + 1 < text.size()) {
      if (value) *value += text[i + 1];
      ++i;
      continue;
    }
    if (value) *value += text[i];
  }
  // For a literal that never closes this lies past the end of the text, which ends the caller's
  // loop.
  return i + 1;
}

void collectStrings(const nlohmann::json& value, std::vector<std::string>& out) {
  if (value.is_string()) {
    out.push_back(value.get<std::string>());
  } else if (value.is_structured()) {
    // Going through an object gives its values and not its keys, so a key that looks like a file
    // name is not collected.
    for (const auto& item : value) collectStrings(item, out);
  }
}

}  // namespace

bool AssetNameScanner::hasAssetExtension(const std::string& text) {
  for (const char* extension : kExtensions) {
    const std::string ext(extension);
    // The text must be longer than the extension: a bare ".png" is no name.
    if (text.size() > ext.size() && text.compare(text.size() - ext.size(), ext.size(), ext) == 0) return true;
  }
  return false;
}

std::vector<AssetNameScanner::Use> AssetNameScanner::inSource(const std::string& text,
                                                              const std::string& file) {
  std::vector<Use> uses;
  int line = 1;
  for (size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (c == '\n') {
      ++line;
      ++i;
    } else if (text.compare(i, 2, "//") == 0) {
      // Stops on the newline itself, so that the next round counts the line.
      i = text.find('\n', i);
      if (i == std::string::npos) break;
    } else if (text.compare(i, 2, "/*") == 0) {
      const size_t end = text.find("*/", i + 2);
      // Newlines inside the comment are counted here because the scan jumps over them. A comment
      // that never closes runs to the end of the text.
      for (size_t k = i; k < std::min(end, text.size()); ++k) line += text[k] == '\n';
      i = end == std::string::npos ? text.size() : end + 2;
    } else if (c == '\'' && (i == 0 || !std::isalnum(static_cast<unsigned char>(text[i - 1])))) {
      i = readQuoted(text, i, line, nullptr);
    } else if (c == '"') {
      std::string value;
      // Kept from before the read, which may move the line on.
      const int startLine = line;
      i = readQuoted(text, i, line, &value);
      if (hasAssetExtension(value)) uses.push_back({value, where(file, startLine)});
    } else {
      ++i;
    }
  }
  return uses;
}

std::vector<AssetNameScanner::Use> AssetNameScanner::inLayout(const std::string& text,
                                                              const std::string& file) {
  // The false turns exceptions off: bad text gives a discarded value, which the next line tests
  // for.
  const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
  if (document.is_discarded()) return {{"<not JSON>", file}};
  std::vector<std::string> strings;
  collectStrings(document, strings);
  std::vector<Use> uses;
  for (const std::string& value : strings) {
    if (hasAssetExtension(value)) uses.push_back({value, file});
  }
  return uses;
}

std::vector<AssetNameScanner::Use> AssetNameScanner::inXml(const std::string& text, const std::string& file) {
  // The backslash before the last quote keeps the raw string from ending there; the expression
  // reads it as a plain quote. Group 2 is the value, and only values in double quotes match.
  static const std::regex attribute(R"(([A-Za-z_][\w.-]*)\s*=\s*"([^"]*)\")");
  std::vector<Use> uses;
  int line = 1;
  size_t counted = 0;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), attribute); it != std::sregex_iterator();
       ++it) {
    const size_t at = static_cast<size_t>(it->position());
    // Matches come in text order, so counting goes on from the last match instead of from the
    // start of the text.
    for (; counted < at; ++counted) line += text[counted] == '\n';
    const std::string value = (*it)[2];
    if (hasAssetExtension(value)) uses.push_back({value, where(file, line)});
  }
  return uses;
}

std::vector<std::string> AssetNameScanner::expand(const std::string& name, int first, int last) {
  if (name.find("%d") == std::string::npos) return {name};
  std::vector<std::string> names;
  for (int n = first; n <= last; ++n) {
    std::string expanded = name;
    // The search resumes at the number just put in, which holds no "%d", so the loop ends.
    // "a_%d_%d.png" from 1 to 2 gives "a_1_1.png" and "a_2_2.png".
    for (size_t at = expanded.find("%d"); at != std::string::npos; at = expanded.find("%d", at))
      expanded.replace(at, 2, std::to_string(n));
    names.push_back(std::move(expanded));
  }
  return names;
}

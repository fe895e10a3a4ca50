/*
 * Turns manifest text into a flat list of entries, checking shapes, setting names and the geometry
 * a picture needs before anything is drawn. parseManifest strips the comment from a line, splits
 * the rest into words, takes the first two as name and shape and stores the others as key=value
 * text. A line whose name holds %d is then copied once per number. Values stay text until the
 * ArtEntry getters convert them. The first bad line ends the parse and drops the entries gathered
 * so far.
 */
#include "ArtManifest.h"

#include <cstdio>
#include <set>
#include <sstream>

namespace gh::art {

namespace {

const std::set<std::string> kPictureShapes = {"rect",    "rounded",  "circle", "star",
                                              "diamond", "triangle", "panel",  "digits"};
const std::set<std::string> kSoundShapes = {"tone", "chord", "noise", "song"};
const std::set<std::string> kKeys = {"size",  "fill", "outline",   "line",   "radius", "label",  "text",
                                     "font",  "mark", "markcolor", "cell",   "chars",  "border", "n",
                                     "notes", "step", "wave",      "length", "seed",   "tempo",  "volume",
                                     "shade", "top",  "knob",      "box"};

bool endsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Only the exact text "%d" is replaced, wherever it occurs; the search resumes after the inserted
// digits.
std::string replaceNumber(std::string text, int number) {
  for (size_t at = text.find("%d"); at != std::string::npos; at = text.find("%d", at)) {
    std::string digits = std::to_string(number);
    text.replace(at, 2, digits);
    at += digits.size();
  }
  return text;
}

// Splits a line into words; "…" quotes a value with spaces (key="two words"). False on an open quote.
bool splitWords(const std::string& line, std::vector<std::string>& words) {
  std::string word;
  bool quoted = false, inWord = false;
  for (char c : line) {
    if (c == '"') {
      quoted = !quoted;
      // Set by the quote itself, so "" yields an empty word instead of vanishing.
      inWord = true;
    } else if (!quoted && (c == ' ' || c == '\t')) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return !quoted;
}

// The line without its comment; a '#' inside quotes or right after '=' (a colour) is kept.
std::string stripComment(const std::string& line) {
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') quoted = !quoted;
    if (line[i] == '#' && !quoted && (i == 0 || line[i - 1] != '=')) return line.substr(0, i);
  }
  return line;
}

// The trailing %c catches leftovers: "1-5" fills two fields and passes, "1-5x" fills three and
// fails. A range holds at most 1000 numbers, such as 0-999.
bool parseRange(const std::string& text, int& first, int& last) {
  char extra = 0;
  return std::sscanf(text.c_str(), "%d-%d%c", &first, &last, &extra) == 2 && first <= last &&
         last - first < 1000;
}

}  // namespace

// The ending is compared case-sensitively, and a name with any other ending is treated as a
// picture.
bool ArtEntry::isSound() const {
  return endsWith(name, ".mp3") || endsWith(name, ".wav") || endsWith(name, ".ogg");
}

std::string ArtEntry::get(const std::string& key, const std::string& fallback) const {
  auto it = keys.find(key);
  return it == keys.end() ? fallback : it->second;
}

// The fallback stands in only for an absent key; a value that does not start with a number reads
// as 0.
int ArtEntry::getInt(const std::string& key, int fallback) const {
  auto it = keys.find(key);
  return it == keys.end() ? fallback : std::atoi(it->second.c_str());
}

double ArtEntry::getDouble(const std::string& key, double fallback) const {
  auto it = keys.find(key);
  return it == keys.end() ? fallback : std::atof(it->second.c_str());
}

bool parseSize(const std::string& text, int& width, int& height) {
  char extra = 0;
  return std::sscanf(text.c_str(), "%dx%d%c", &width, &height, &extra) == 2 && width > 0 && height > 0 &&
         width <= 4096 && height <= 4096;
}

// WIDTH and HEIGHT go in as the picture's size and come out as the box's. For a 100x40 picture,
// 10,5,80x30 passes because 10+80 <= 100 and 5+30 <= 40. On failure none of the four outputs
// changes.
bool parseBox(const std::string& text, int& x, int& y, int& width, int& height) {
  if (text.empty()) return true;
  int boxX = 0, boxY = 0, boxW = 0, boxH = 0;
  char extra = 0;
  if (std::sscanf(text.c_str(), "%d,%d,%dx%d%c", &boxX, &boxY, &boxW, &boxH, &extra) != 4 || boxX < 0 ||
      boxY < 0 || boxW <= 0 || boxH <= 0 || boxX + boxW > width || boxY + boxH > height) {
    return false;
  }
  x = boxX, y = boxY, width = boxW, height = boxH;
  return true;
}

std::optional<std::vector<ArtEntry>> parseManifest(const std::string& text, const std::string& fileName,
                                                   std::string& error) {
  std::vector<ArtEntry> entries;
  std::istringstream lines(text);
  std::string line;
  for (int lineNumber = 1; std::getline(lines, line); ++lineNumber) {
    std::string origin = fileName + ":" + std::to_string(lineNumber);
    std::vector<std::string> words;
    if (!splitWords(stripComment(line), words)) {
      error = origin + ": unclosed quote";
      return std::nullopt;
    }
    if (words.empty()) continue;
    if (words.size() < 2) {
      error = origin + ": a name and a shape are needed";
      return std::nullopt;
    }
    ArtEntry entry{words[0], words[1], {}, origin, 0};
    bool sound = entry.isSound();
    if (!(sound ? kSoundShapes : kPictureShapes).count(entry.shape)) {
      error = origin + ": unknown " + (sound ? "sound" : "picture") + " shape \"" + entry.shape + "\"";
      return std::nullopt;
    }
    for (size_t i = 2; i < words.size(); ++i) {
      // The split is at the first '=', so a value may contain more of them. A key given twice
      // keeps its last value.
      size_t eq = words[i].find('=');
      std::string key = words[i].substr(0, eq);
      if (eq == std::string::npos || !kKeys.count(key)) {
        error = origin + ": unknown setting \"" + words[i] + "\"";
        return std::nullopt;
      }
      entry.keys[key] = words[i].substr(eq + 1);
    }
    int width = 0, height = 0;
    if (!sound && entry.shape != "digits" && !parseSize(entry.get("size"), width, height)) {
      error = origin + ": size=WxH is needed";
      return std::nullopt;
    }
    int boxX = 0, boxY = 0;
    // For a digit sheet WIDTH and HEIGHT are still 0 here, so one that sets box= is rejected.
    if (!sound && !parseBox(entry.get("box"), boxX, boxY, width, height)) {
      error = origin + ": box=X,Y,WxH must lie inside the picture";
      return std::nullopt;
    }
    if (entry.shape == "digits" &&
        (!parseSize(entry.get("cell"), width, height) || entry.get("chars").empty())) {
      error = origin + ": a digit sheet needs cell=WxH and chars=\"…\"";
      return std::nullopt;
    }
    bool numbered = entry.name.find("%d") != std::string::npos;
    int first = 0, last = 0;
    // Exactly one of "%d in the name" and "n= given" is an error.
    if (numbered != entry.keys.count("n") || (numbered && !parseRange(entry.get("n"), first, last))) {
      error = origin + ": a name with %d needs n=FIRST-LAST, and only such a name takes n";
      return std::nullopt;
    }
    if (!numbered) {
      entries.push_back(entry);
      continue;
    }
    // Sizes and boxes were checked before this substitution, so they cannot contain %d, while a
    // label or colour can. With n=1-3 and label=%d, three entries come out labelled 1, 2 and 3,
    // all sharing one origin.
    for (int number = first; number <= last; ++number) {
      ArtEntry one = entry;
      one.name = replaceNumber(entry.name, number);
      one.number = number;
      for (auto& [key, value] : one.keys) value = replaceNumber(value, number);
      entries.push_back(one);
    }
  }
  return entries;
}

}  // namespace gh::art

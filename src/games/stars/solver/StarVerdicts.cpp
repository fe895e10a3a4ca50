/*
 * Writes solver verdicts as lines of text and reads them back. format and parseLine have to agree
 * on the order of the words, and both take the verdict names from nameOf, so a renamed verdict no
 * longer matches text written before. parse gives up at the first bad line and drops the lines
 * already read.
 */
#include "games/stars/solver/StarVerdicts.h"

#include <cstdio>
#include <sstream>

namespace gh {
namespace {
const char* nameOf(StarVerdict verdict) {
  switch (verdict) {
    case StarVerdict::Clearable:
      return "clearable";
    case StarVerdict::NotClearable:
      return "not-clearable";
    case StarVerdict::Unknown:
      break;
  }
  return "unknown";
}

std::optional<StarVerdict> verdictNamed(const std::string& name) {
  for (StarVerdict v : {StarVerdict::Clearable, StarVerdict::NotClearable, StarVerdict::Unknown})
    if (name == nameOf(v)) return v;
  return std::nullopt;
}

std::optional<StarVerdictLine> parseLine(const std::string& text) {
  std::istringstream in(text);
  std::string word, verdict, fingerprint, nodesWord;
  StarVerdictLine line;
  // Extraction fails at the first word that is missing or not a number where one is due, so a
  // truncated line is refused.
  if (!(in >> word >> line.level >> verdict >> fingerprint >> nodesWord >> line.solution.nodes))
    return std::nullopt;
  const std::optional<StarVerdict> v = verdictNamed(verdict);
  // format pads the fingerprint to eight hex digits, so any other length is malformed.
  if (word != "level" || nodesWord != "nodes" || !v || fingerprint.size() != 8) return std::nullopt;
  line.solution.verdict = *v;
  char* end = nullptr;
  line.fingerprint = static_cast<uint32_t>(std::strtoul(fingerprint.c_str(), &end, 16));
  // strtoul stops at the first character that is not hex: for 9f0c2a1z, end points at the z.
  if (*end != '\0') return std::nullopt;
  std::string tapsWord;
  // A line may end here, as format writes the word only when there are taps.
  if (!(in >> tapsWord)) return line;
  if (tapsWord != "taps") return std::nullopt;
  std::string tap;
  while (in >> tap) {
    StarTap t;
    char comma = 0;
    std::istringstream cell(tap);
    if (!(cell >> t.column >> comma >> t.row) || comma != ',') return std::nullopt;
    line.solution.taps.push_back(t);
  }
  return line;
}
}  // namespace

std::string StarVerdicts::format(const StarVerdictLine& line) {
  // The longest head, with 11 characters of level, 13 of verdict and 20 of nodes, takes 67, so
  // nothing is cut.
  char head[96];
  std::snprintf(head, sizeof head, "level %d %s %08x nodes %llu", line.level, nameOf(line.solution.verdict),
                line.fingerprint, static_cast<unsigned long long>(line.solution.nodes));
  std::string text = head;
  if (!line.solution.taps.empty()) text += " taps";
  for (const StarTap& tap : line.solution.taps)
    text += " " + std::to_string(tap.column) + "," + std::to_string(tap.row);
  return text;
}

std::optional<std::vector<StarVerdictLine>> StarVerdicts::parse(const std::string& text) {
  std::vector<StarVerdictLine> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::optional<StarVerdictLine> parsed = parseLine(line);
    if (!parsed) return std::nullopt;
    lines.push_back(std::move(*parsed));
  }
  return lines;
}

}  // namespace gh

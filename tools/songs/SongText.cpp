/*
 * Reads a song text line by line into a list of entries. parseSongText strips comments and picks
 * the branch by the first word; bar lines go to parseBars, which appends entries and advances the
 * bar counter carried across lines. On an error the song may already hold entries from earlier
 * lines, so callers must discard it.
 */
#include "SongText.h"

#include <charconv>
#include <sstream>

namespace {

// The whole text has to be a decimal number of at least 1 that fits an int, so "4x", "0" and an
// "L" without digits fail.
bool parseCount(const std::string& text, int& value) {
  const char* end = text.data() + text.size();
  const auto [last, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && last == end && value >= 1;
}

bool parseBars(const std::string& line, SongText& song, int& bar, const std::string& section,
               std::string& error) {
  std::istringstream tokens(line);
  std::string token;
  bool open = false;
  while (tokens >> token) {
    if (token == "|") {
      // A "|" closes a bar only if tokens came before it, so the leading one counts nothing: "| 4
      // | 2 L2 |" advances bar by 2.
      if (open) ++bar;
      open = false;
      continue;
    }
    SongEntry entry;
    entry.isLong = token.front() == 'L';
    if (!parseCount(entry.isLong ? token.substr(1) : token, entry.number)) {
      error = "bad token \"" + token + "\"";
      return false;
    }
    entry.bar = bar + 1;
    entry.section = section;
    song.entries.push_back(entry);
    open = true;
  }
  // A last bar without its closing "|" counts too.
  if (open) ++bar;
  return true;
}

}  // namespace

bool parseSongText(const std::string& text, SongText& song, std::string& error) {
  std::istringstream lines(text);
  std::string line;
  std::string section;
  int bar = 0;
  for (int number = 1; std::getline(lines, line); ++number) {
    const std::string where = "line " + std::to_string(number) + ": ";
    if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string word;
    if (!(words >> word)) continue;
    if (word == "song") {
      std::string value;
      if (!(words >> value) || !parseCount(value, song.song)) {
        error = where + "bad song number";
        return false;
      }
    } else if (word == "section") {
      if (!(words >> section)) {
        error = where + "section without a name";
        return false;
      }
    } else if (word.front() == '|') {
      if (!parseBars(line, song, bar, section, error)) {
        error = where + error;
        return false;
      }
    } else {
      error = where + "unknown line \"" + word + "\"";
      return false;
    }
  }
  if (song.song == 0) {
    error = "no \"song\" line";
    return false;
  }
  return true;
}

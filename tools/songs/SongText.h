#pragma once
#include <string>
#include <vector>

// One song of the tile game as reviewable text:
//
//   # comment
//   song 7
//   section verse
//   | 4 | 2 L2 | L4 | 1 L3 |
//
// Each "|" ends a bar; in a bar, a number n stands for n one-row rows and "Ln" for one long tile
// n rows tall. Every token becomes one row of the song's table, in order.
struct SongEntry {
  bool isLong = false;
  int number = 0;
  int bar = 0;
  std::string section;
};

struct SongText {
  int song = 0;
  std::vector<SongEntry> entries;
};

// Parses the text; false with a message naming the line on any error.
bool parseSongText(const std::string& text, SongText& song, std::string& error);

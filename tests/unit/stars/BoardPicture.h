#pragma once
#include <initializer_list>
#include <string>

#include "games/stars/StarBoard.h"
#include "games/stars/StarLayouts.h"

// A layout drawn compactly, top row first, one character a cell ("01.2"): rows and cells not
// given are empty, so a picture need only show its bottom rows and left columns.
inline gh::StarLayout picture(std::initializer_list<std::string> rowsTopFirst) {
  std::string text = "level 1\n";
  for (size_t i = rowsTopFirst.size(); i < 10; ++i) text += ". . . . . . . . . .\n";
  for (const std::string& row : rowsTopFirst) {
    for (size_t column = 0; column < 10; ++column) {
      if (column > 0) text += ' ';
      text += column < row.size() ? row[column] : '.';
    }
    text += '\n';
  }
  gh::StarLayouts layouts;
  if (!layouts.parse(text)) return {};
  return *layouts.layout(1);
}

// The board drawn the same way, top row first, trailing empty cells and empty rows left out.
inline std::string drawing(const gh::StarBoard& board) {
  std::string text;
  for (int row = gh::StarBoard::kRows - 1; row >= 0; --row) {
    std::string line;
    for (int column = 0; column < gh::StarBoard::kColumns; ++column) {
      const int color = board.colorAt(column, row);
      line += color < 0 ? '.' : static_cast<char>('0' + color);
    }
    line.erase(line.find_last_not_of('.') + 1);
    if (!line.empty() || !text.empty()) text += line + "\n";
  }
  return text;
}

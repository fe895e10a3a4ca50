/*
 * Turns pattern text into a table of levels. parse gathers the rows under each header in a Block,
 * and the next header or the end of the text passes it to finish, which checks and stores it. A
 * faulty level is logged and left out while the others still load.
 */
#include "games/blocks/ElsfkPatternText.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "games/blocks/ElsfkRowMasks.h"
#include "platform/Log.h"

namespace gh {

namespace {
// Lines are trimmed before the test, so a bare "level" lacks the space and is treated as a row.
constexpr std::string_view kHeader = "level ";

std::string_view trimmed(std::string_view line) {
  const auto begin = line.find_first_not_of(" \t\r");
  if (begin == std::string_view::npos) return {};
  const auto end = line.find_last_not_of(" \t\r");
  return line.substr(begin, end - begin + 1);
}

bool isPatternRow(std::string_view row) {
  return row.size() == static_cast<size_t>(elsfk::kColumns) &&
         std::all_of(row.begin(), row.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<int> levelNumber(std::string_view header) {
  const std::string_view digits = trimmed(header.substr(kHeader.size()));
  int level = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
  // The number must fill the rest of the line: "12a", "0" and a value too large for int are all
  // refused.
  if (error != std::errc() || end != digits.data() + digits.size() || level < 1) return std::nullopt;
  return level;
}

struct Block {
  std::optional<int> level;
  int line = 0;
  std::vector<std::string> rows;
  bool bad = false;
};

void finish(Block& block, ElsfkPatternText::Table& table, const char* tableName) {
  // Nothing is logged here: parse has already reported these cases, and before the first header
  // there is no level to store.
  if (!block.level || block.bad) return;
  const int level = *block.level;
  if (block.rows.empty() || block.rows.size() > static_cast<size_t>(elsfk::kRows)) {
    gh::log("ElsfkPatternText: %s level %d refused: %zu rows", tableName, level, block.rows.size());
  } else if (table.count(level)) {
    gh::log("ElsfkPatternText: %s level %d refused: given twice (line %d)", tableName, level, block.line);
  } else {
    // The text lists the top row first, while the table keeps the bottom row first.
    std::reverse(block.rows.begin(), block.rows.end());
    table.emplace(level, std::move(block.rows));
  }
}
}  // namespace

ElsfkPatternText::Table ElsfkPatternText::parse(std::string_view text, const char* tableName) {
  Table table;
  Block block;
  int lineNumber = 0;
  while (!text.empty()) {
    const auto newline = text.find('\n');
    const std::string_view raw = text.substr(0, newline);
    const std::string_view line = trimmed(raw.substr(0, raw.find('#')));
    text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
    ++lineNumber;
    if (line.empty()) continue;
    if (line.starts_with(kHeader)) {
      finish(block, table, tableName);
      // A bad header still replaces the block, so the rows after it aren't added to the previous
      // level.
      block = Block{levelNumber(line), lineNumber, {}, false};
      if (!block.level) gh::log("ElsfkPatternText: %s line %d: bad level header", tableName, lineNumber);
      continue;
    }
    if (!block.level) {
      gh::log("ElsfkPatternText: %s line %d: row outside a level", tableName, lineNumber);
    } else if (!isPatternRow(line)) {
      gh::log("ElsfkPatternText: %s level %d refused: line %d \"%.*s\" is not 10 digits", tableName,
              *block.level, lineNumber, static_cast<int>(line.size()), line.data());
      // Reading goes on, so further bad rows of the level are logged too.
      block.bad = true;
    } else {
      block.rows.emplace_back(line);
    }
  }
  finish(block, table, tableName);
  return table;
}

}  // namespace gh

/*
 * Reduces a settings database and a live node tree to one text and a 64-bit hash, so that two runs
 * can be compared by a short string. readStoredValues and treeText gather the two halves
 * independently; digest joins them through canonicalText and hashes the result. No state is kept
 * between calls, so equal inputs give equal digests.
 */
#include "main/StateDigest.h"

#include <sqlite3.h>

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>

#include "platform/Label.h"
#include "platform/LabelAtlas.h"
#include "platform/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextAtlas.h"

namespace state_digest {
namespace {

// A NULL column becomes an empty string, since a std::string must not be built from a null
// pointer. The copy matters: SQLite's text is valid only until the next step.
std::string column(sqlite3_stmt* select, int index) {
  const unsigned char* text = sqlite3_column_text(select, index);
  return text ? reinterpret_cast<const char*>(text) : "";
}

// Rounding keeps tiny float differences out of the text: 12.501 and 12.499 both give 1250.
long long hundredths(float value) { return std::llround(static_cast<double>(value) * 100); }

void describe(gh::Node* node, int depth, std::string& out) {
  const gh::Vec2 at = node->getPosition();
  out += std::string(depth * 2, ' ') + node->getName() + " " + std::to_string(hundredths(at.x)) + " " +
         std::to_string(hundredths(at.y)) + (node->isVisible() ? " shown" : " hidden");
  if (const auto text = textShownBy(node)) out += " \"" + *text + "\"";
  out += "\n";
  for (const gh::Ptr<gh::Node>& child : node->getChildren()) describe(child.get(), depth + 1, out);
}

}  // namespace

std::optional<StoredValues> readStoredValues(const std::string& path) {
  sqlite3* db = nullptr;
  sqlite3_stmt* select = nullptr;
  std::optional<StoredValues> values;
  // Opening read-only makes a missing file fail instead of creating an empty one.
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, "SELECT key, value FROM settings ORDER BY key", -1, &select, nullptr) ==
          SQLITE_OK) {
    values.emplace();
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(select)) == SQLITE_ROW)
      values->emplace_back(column(select, 0), column(select, 1));
    // A read that stops on an error yields nothing rather than a partial list.
    if (step != SQLITE_DONE) values.reset();
  }
  // Reached on failure too: finalizing or closing a null handle does nothing, and a failed open
  // can still leave a handle to close. The statement goes first because sqlite3_close refuses
  // while one is open.
  sqlite3_finalize(select);
  sqlite3_close(db);
  return values;
}

std::optional<std::string> textShownBy(gh::Node* node) {
  if (auto* label = dynamic_cast<gh::Label*>(node)) return label->getString();
  if (auto* atlas = dynamic_cast<gh::LabelAtlas*>(node)) return atlas->getString();
  if (auto* text = dynamic_cast<gh::ui::Text*>(node)) return text->getString();
  if (auto* textAtlas = dynamic_cast<gh::ui::TextAtlas*>(node)) return textAtlas->getString();
  if (auto* button = dynamic_cast<gh::ui::Button*>(node)) return button->getTitleText();
  return std::nullopt;
}

std::string treeText(gh::Node* root) {
  std::string out;
  if (root) describe(root, 0, out);
  return out;
}

std::string canonicalText(StoredValues values, const std::string& tree) {
  std::sort(values.begin(), values.end());
  std::string out;
  // Lengths keep entries unambiguous whatever characters they hold: key "a" with value "b c"
  // becomes "store 1:a 3:b c".
  for (const auto& [key, value] : values)
    out += "store " + std::to_string(key.size()) + ":" + key + " " + std::to_string(value.size()) + ":" +
           value + "\n";
  return out + "tree\n" + tree;
}

uint64_t fnv1a64(std::string_view text) {
  uint64_t hash = 0xcbf29ce484222325ull;
  // Unsigned, so bytes above 127 are not sign-extended into the upper bits of the hash.
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 0x100000001b3ull;
  }
  return hash;
}

std::string digest(const StoredValues& values, const std::string& tree) {
  char text[17];
  std::snprintf(text, sizeof text, "%016" PRIx64, fnv1a64(canonicalText(values, tree)));
  return text;
}

}  // namespace state_digest

#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gh {
class Node;
}

// What a replay must reproduce, as one canonical text and its hash: every stored key and value,
// sorted by key, then the node tree depth first with each node's name, position (in hundredths),
// visibility and the text it shows.
namespace state_digest {

using StoredValues = std::vector<std::pair<std::string, std::string>>;

// Every key and value of the settings file at PATH, sorted by key; nothing when it cannot be read.
// The store holds its file exclusively while it is open, so this reads a closed one.
std::optional<StoredValues> readStoredValues(const std::string& path);
// The tree under ROOT, one node a line (empty without a root).
std::string treeText(gh::Node* root);
// The text a text node shows (label, digit label, text widget, button title).
std::optional<std::string> textShownBy(gh::Node* node);
std::string canonicalText(StoredValues values, const std::string& tree);
uint64_t fnv1a64(std::string_view text);
// The hash of the canonical text as 16 hex digits.
std::string digest(const StoredValues& values, const std::string& tree);

}  // namespace state_digest

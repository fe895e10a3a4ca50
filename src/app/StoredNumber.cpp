/*
 * Reads a whole-number setting from its stored text, limits it to the caller's range and logs text
 * that differs from the result's plain decimal form.
 */
#include "app/StoredNumber.h"

#include <cmath>
#include <cstdlib>

#include "platform/Log.h"

int readStoredInt(const gh::SettingsStore& store, const std::string& key, int low, int high, int fallback) {
  const auto text = store.rawValue(key);
  if (!text) return fallback;
  char* end = nullptr;
  const double value = std::strtod(text->c_str(), &end);
  const bool isNumber = !text->empty() && end != text->c_str() && *end == '\0' && !std::isnan(value);
  int result = fallback;
  // Limits are tested before the cast, which is undefined for doubles beyond int: with 0 to 10,
  // "1e12" gives 10.
  if (isNumber) result = value <= low ? low : value >= high ? high : static_cast<int>(value);
  if (!isNumber || *text != std::to_string(result)) {
    const std::string shown = text->size() > 40 ? text->substr(0, 40) + "..." : *text;
    gh::log("store: \"%s\" holds the damaged value \"%s\", read as %d", key.c_str(), shown.c_str(), result);
  }
  return result;
}

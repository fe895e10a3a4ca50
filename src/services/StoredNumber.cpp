/*
 * Turns stored text into bounded whole numbers and adds counts without overflow. readStoredInt
 * only drops the damage flag of readCheckedInt, so both share one path of parsing, bounding and
 * logging.
 */
#include "services/StoredNumber.h"

#include <cmath>
#include <cstdlib>
#include <set>
#include <utility>

#include "platform/Log.h"

int readStoredInt(const gh::SettingsStore& store, const std::string& key, int low, int high, int fallback) {
  return readCheckedInt(store, key, low, high, fallback).value;
}

StoredInt readCheckedInt(const gh::SettingsStore& store, const std::string& key, int low, int high,
                         int fallback) {
  const auto text = store.rawValue(key);
  if (!text) return {fallback, false};
  char* end = nullptr;
  const double value = std::strtod(text->c_str(), &end);
  const bool isNumber = !text->empty() && end != text->c_str() && *end == '\0' && !std::isnan(value);
  int result = fallback;
  // The bounds are compared as double before the cast, because casting a value such as 1e300 to
  // int would be undefined.
  if (isNumber) result = value <= low ? low : value >= high ? high : static_cast<int>(value);
  // Once per damaged value: some counts are read every frame.
  static std::set<std::pair<std::string, std::string>> logged;
  // The text must equal the printed result exactly: "007", "5.0" and, with HIGH 100, "250" are
  // damaged although they read as 7, 5 and 100.
  const bool damaged = !isNumber || *text != std::to_string(result);
  if (damaged && logged.emplace(key, *text).second) {
    const std::string shown = text->size() > 40 ? text->substr(0, 40) + "..." : *text;
    gh::log("store: the damaged value \"%s\" of %s reads as %d", shown.c_str(), key.c_str(), result);
  }
  return {result, damaged};
}

int addBounded(int held, int n) {
  const long long sum = static_cast<long long>(held) + n;
  return sum <= 0 ? 0 : sum >= kMostStored ? kMostStored : static_cast<int>(sum);
}

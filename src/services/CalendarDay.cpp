/*
 * Turns the device's local date into a short text and compares such texts to tell whether a stored
 * day is today.
 */
#include "services/CalendarDay.h"

#include <cstdio>

#include "platform/Clock.h"
#include "platform/SettingsStore.h"

std::string getLocationTime(const std::string& key, bool save) {
  const gh::LocalDate date = gh::Clock::instance().localDate();
  char text[32];
  std::snprintf(text, sizeof text, "%d-%d-%d", date.year, date.month, date.day);
  if (save) {
    gh::SettingsStore& store = gh::SettingsStore::instance();
    store.setString(key, text);
    store.flush();
  }
  return text;
}

bool isSameDay(const std::string& key, bool save) {
  // Must be read before getLocationTime() runs, which with save overwrites this key and would make
  // every comparison true.
  const std::string stored = gh::SettingsStore::instance().getString(key, "0");
  return stored == getLocationTime(key, save);
}

int64_t getCurrentTime() { return gh::Clock::instance().nowSeconds(); }

std::string unicode2Utf8(const std::string& text) { return text; }

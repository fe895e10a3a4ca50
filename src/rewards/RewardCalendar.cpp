/*
 * Turns the local date into a text in the settings store and counts days between such texts and
 * today. stamp() does the writing for getLocationTime() and isSameDay(). parse() reads a text back
 * for daysSince() and dayNumberToFirst(), and both subtract day numbers from daysFromCivil(), so
 * month lengths and leap years need no further care. The first day of a run lives under two keys
 * that stamp() and clearRun() change together, and dayNumberToFirst() gives no number when they
 * disagree.
 */
#include "rewards/RewardCalendar.h"

#include <cstdio>

#include "platform/Log.h"

namespace {
constexpr const char* kNoRun = "0";

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month must be 1 to 12, as it indexes the table; parse() checks that before it calls.
  return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// One to four decimal digits, nothing else.
bool readField(const std::string& text, int& value) {
  if (text.empty() || text.size() > 4) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}
}  // namespace

std::string RewardCalendar::dateText(const gh::LocalDate& date) {
  // Four ints of up to 11 characters, three dashes and the terminator make 48. Nothing is padded:
  // 1 March 2024 is "2024-3-1-60".
  char text[48];
  std::snprintf(text, sizeof text, "%d-%d-%d-%d", date.year, date.month, date.day, date.dayOfYear);
  return text;
}

std::optional<RewardCalendar::Day> RewardCalendar::parse(const std::string& text) {
  int fields[4] = {};
  size_t at = 0;
  for (int i = 0; i < 4; ++i) {
    const size_t end = i < 3 ? text.find('-', at) : text.size();
    // The last field takes all the remaining text, so a fifth field leaves a dash in it and
    // readField() refuses it. "0" has no dash and fails at the first field.
    if (end == std::string::npos || !readField(text.substr(at, end - at), fields[i])) return std::nullopt;
    at = end + 1;
  }
  const Day day{fields[0], fields[1], fields[2], fields[3]};
  if (day.year < 1970 || day.month < 1 || day.month > 12 || day.day < 1 ||
      day.day > daysInMonth(day.year, day.month))
    return std::nullopt;
  // The day of the year must agree with the date: "2024-3-1-60" passes, while "2023-3-1-60" is
  // refused because that day is 59.
  if (day.dayOfYear != daysFromCivil(day.year, day.month, day.day) - daysFromCivil(day.year, 1, 1))
    return std::nullopt;
  return day;
}

// The days-from-civil count: years start in March so that the leap day ends the year.
int64_t RewardCalendar::daysFromCivil(int year, int month, int day) {
  const int64_t y = month <= 2 ? year - 1 : year;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yearOfEra = y - era * 400;
  // Counted from 1 March as 0. For 1970-01-01 the year is 1969 in era 4, this gives 306 and
  // dayOfEra 135080; 584388 + 135080 - 719468 is 0.
  const int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

std::string RewardCalendar::stamp(const std::string& key, bool save) {
  const gh::LocalDate today = clock_.localDate();
  const std::string text = dateText(today);
  if (save) {
    store_.setString(key, text);
    if (keys_.firstDate && key == keys_.firstDate) store_.setInt(keys_.firstIndex, today.dayOfYear);
  }
  return text;
}

std::string RewardCalendar::getLocationTime(const std::string& key, bool save) {
  const std::string text = stamp(key, save);
  if (save) store_.flush();
  return text;
}

bool RewardCalendar::isSameDay(const std::string& key, bool save) {
  // Read before getLocationTime(), which overwrites the key when save is true; the other way
  // round, the answer would then be yes each time.
  const std::string stored = store_.getString(key, kNoRun);
  return stored == getLocationTime(key, save);
}

// From the year of the first date and the stored day of the year, as the run has always kept them,
// but counted as real days, so a run goes on across the end of a leap year.
std::optional<int> RewardCalendar::dayNumberToFirst() const {
  if (!keys_.firstDate) return 0;
  const std::string text = store_.getString(keys_.firstDate, kNoRun);
  if (text == kNoRun) return 0;
  const std::optional<Day> first = parse(text);
  const int firstIndex = store_.getInt(keys_.firstIndex, 0);
  if (!first || first->dayOfYear != firstIndex) {
    gh::log("RewardCalendar: %s holds a damaged first day \"%s\" (day of the year %d)", keys_.firstDate,
            text.c_str(), firstIndex);
    return std::nullopt;
  }
  const gh::LocalDate today = clock_.localDate();
  // The index is added to 1 January of its year. From "2024-12-31-365" to 1 January 2025 the
  // difference is 366 + 0 - 365, which is 1.
  const int64_t firstDay = daysFromCivil(first->year, 1, 1) + firstIndex;
  const int64_t todayDay = daysFromCivil(today.year, 1, 1) + today.dayOfYear;
  return static_cast<int>(todayDay - firstDay);
}

std::optional<int> RewardCalendar::daysSince(const std::string& key) const {
  const std::optional<Day> day = parse(store_.getString(key, kNoRun));
  if (!day) return std::nullopt;
  const gh::LocalDate today = clock_.localDate();
  return static_cast<int>(daysFromCivil(today.year, today.month, today.day) -
                          daysFromCivil(day->year, day->month, day->day));
}

void RewardCalendar::clearRun() {
  if (!keys_.firstDate) return;
  // Both keys are reset, as stamp() wrote both; the "0" in the date key is what dayNumberToFirst()
  // takes for no run.
  store_.setInt(keys_.firstIndex, 0);
  store_.setString(keys_.firstDate, kNoRun);
}

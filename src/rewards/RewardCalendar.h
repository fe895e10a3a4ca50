#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/Clock.h"
#include "platform/SettingsStore.h"

// The calendar of one reward feature: the date text "%d-%d-%d-%d" (year, month, day of the month,
// day of the year from 0) kept under the feature's own keys, and the day of its run.
class RewardCalendar {
 public:
  // A feature without a run (null keys) uses only the date texts.
  struct Keys {
    const char* firstDate;   // the date text of the run's first day, "0" when there is no run
    const char* firstIndex;  // that day's day of the year
  };
  struct Day {
    int year, month, day, dayOfYear;
  };

  RewardCalendar(gh::SettingsStore& store, const gh::Clock& clock, Keys keys)
      : store_(store), clock_(clock), keys_(keys) {}

  static std::string dateText(const gh::LocalDate& date);
  // A date text whose four fields make one real day; nothing for anything else.
  static std::optional<Day> parse(const std::string& text);
  // Days since 1970-01-01 of a day of the proleptic Gregorian calendar.
  static int64_t daysFromCivil(int year, int month, int day);

  // Today's text; with save it is written under KEY (and, for the first-date key, today's day of the
  // year under the index key), without flushing: callers flush once with what goes with it.
  std::string stamp(const std::string& key, bool save);
  // stamp() followed by a flush when save is true.
  std::string getLocationTime(const std::string& key, bool save);
  // The text under KEY (default "0") is today's text; "0" never is.
  bool isSameDay(const std::string& key, bool save);

  // The day of the run counted from 0: 0 without a run, otherwise the true number of days from the
  // first day to today (negative when the clock went back). Nothing, with a log line, when the
  // stored first day is damaged.
  std::optional<int> dayNumberToFirst() const;
  // Days from the day stored under KEY to today; nothing when the key holds no valid day.
  std::optional<int> daysSince(const std::string& key) const;

  // Ends the run in memory: no first day (callers flush).
  void clearRun();

 private:
  gh::SettingsStore& store_;
  const gh::Clock& clock_;
  Keys keys_;
};

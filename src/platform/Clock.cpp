/*
 * Tells the time from the system clock or, once set, from a stored count of milliseconds that
 * moves only on request. The local date is derived from the same source, so it follows a simulated
 * clock too.
 */
#include "platform/Clock.h"

#include <sys/time.h>

#include <ctime>

namespace gh {

Clock& Clock::instance() {
  static Clock clock;
  return clock;
}

int64_t Clock::nowMillis() const {
  if (simulated_) return millis_;
  timeval tv{};
  gettimeofday(&tv, nullptr);
  return static_cast<int64_t>(tv.tv_sec) * 1000 + tv.tv_usec / 1000;
}

LocalDate Clock::localDate() const {
  const time_t seconds = static_cast<time_t>(nowSeconds());
  tm local{};
  localtime_r(&seconds, &local);
  // The C library counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
  return LocalDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_yday,
                   local.tm_hour,        local.tm_min,     local.tm_sec};
}

void Clock::setMillis(int64_t epochMillis) {
  simulated_ = true;
  millis_ = epochMillis;
}

bool Clock::setLocal(int year, int month, int day, int hour, int minute, int second) {
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
      second < 0 || second > 60)
    return false;
  tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  // A negative value makes mktime work out for itself whether daylight saving time applies.
  local.tm_isdst = -1;
  const time_t seconds = mktime(&local);
  if (seconds == static_cast<time_t>(-1)) return false;
  setMillis(static_cast<int64_t>(seconds) * 1000);
  return true;
}

void Clock::advanceMillis(int64_t millis) {
  // A live clock is first frozen at the present moment, so that the step has a fixed time to add
  // to.
  if (!simulated_) setMillis(nowMillis());
  millis_ += millis;
}

void Clock::useSystemTime() { simulated_ = false; }

}  // namespace gh

#pragma once
#include <cstdint>

namespace gh {

struct LocalDate {
  int year = 1970;
  int month = 1;      // 1-12
  int day = 1;        // 1-31
  int dayOfYear = 0;  // 0-365, as the C library counts it
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// Time of day for the whole program. It follows the system clock until a test or a scenario
// sets it; from then on it only moves when told to (advance), so runs are repeatable.
class Clock {
 public:
  static Clock& instance();

  int64_t nowMillis() const;
  int64_t nowSeconds() const { return nowMillis() / 1000; }
  LocalDate localDate() const;

  void setMillis(int64_t epochMillis);
  // Sets the clock from a local calendar time; false when the fields make no valid time.
  bool setLocal(int year, int month, int day, int hour, int minute, int second);
  void advanceMillis(int64_t millis);
  void useSystemTime();
  bool isSimulated() const { return simulated_; }

 private:
  bool simulated_ = false;
  int64_t millis_ = 0;
};

}  // namespace gh

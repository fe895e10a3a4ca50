#pragma once
#include <array>
#include <optional>

#include "platform/Clock.h"
#include "platform/SettingsStore.h"
#include "rewards/LoginAward.h"
#include "rewards/RewardCalendar.h"

// The rules of the daily sign-in: the run of consecutive days kept in the store, when it restarts,
// which day can be claimed and what each of the seven places of the dialog shows.
class LoginAwardRun {
 public:
  static constexpr int kTableDays = 7;
  // The day of the last claim, as a date text.
  static constexpr const char* kLastDateKey = "LastDate_Login";

  // Where the run stands today: today is day `day` of the run (1 = a new run).
  struct Today {
    int day = 1;
    bool claimed = false;
  };
  struct DayMarks {
    bool haveGet = false;
    bool haveNot = false;
    bool tomorrow = false;
  };
  struct Claim {
    int index;  // into LoginPropAward
    LoginAward award;
  };

  LoginAwardRun(gh::SettingsStore& store, const gh::Clock& clock);

  // getLocationTime_loginAward and its twins on the sign-in's keys.
  std::string getLocationTime(const std::string& key, bool save) {
    return calendar_.getLocationTime(key, save);
  }
  bool isSameDay(const std::string& key, bool save) { return calendar_.isSameDay(key, save); }
  std::optional<int> getDayNumberToFirst() const { return calendar_.dayNumberToFirst(); }

  // Reads the run for the dialog. A day without a claim, a damaged first date or a clock set back
  // before the first day ends the run (flushed): today becomes day 1.
  Today today();
  // Claims today's reward: the run, the day's flag, the last date and the wallet in one flush.
  // Nothing when today was claimed already.
  std::optional<Claim> claim();

  // What the place of each day shows while today is TODAY.
  static std::array<DayMarks, kTableDays> marks(Today today);
  static bool canClaim(Today today) { return !today.claimed; }

 private:
  bool flag(int day) const;
  void restart();

  gh::SettingsStore& store_;
  RewardCalendar calendar_;
};

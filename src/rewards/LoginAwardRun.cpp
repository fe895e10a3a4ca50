#include "rewards/LoginAwardRun.h"

#include <algorithm>
#include <string>

#include "platform/Log.h"
#include "services/Wallet.h"

namespace {
constexpr const char* kIsFirstLogin = "isFirst_Login";
constexpr const char* kFirstDate = "FirstDate_signin";
constexpr const char* kFirstIndex = "TheFirstDayIndex_signin";

std::string flagKey(int day) { return "isLogin_" + std::to_string(day); }
}  // namespace

LoginAwardRun::LoginAwardRun(gh::SettingsStore& store, const gh::Clock& clock)
    : store_(store), calendar_(store, clock, {kFirstDate, kFirstIndex}) {}

bool LoginAwardRun::flag(int day) const { return store_.getBool(flagKey(day), false); }

LoginAwardRun::Today LoginAwardRun::today() {
  const bool noRun = store_.getString(kFirstDate, "0") == "0";
  const std::optional<int> n = calendar_.dayNumberToFirst();
  // Flag n is yesterday's, because today is day n + 1: with n = 3 today is day 4, and the run goes
  // on only if flag 3 is set. With n = 0 there is no yesterday to test.
  bool over = !n || *n < 0 || (*n >= 1 && !flag(*n));
  // Flags left without a run can only come from a damaged store; they must not block day 1.
  if (noRun) over = flag(1) || !store_.getBool(kIsFirstLogin, true);
  if (!n) gh::log("LoginAwardRun: the first day cannot be read; the run restarts at day 1");
  if (n && *n < 0)
    gh::log("LoginAwardRun: the clock is %d days before the first day; the run restarts at day 1", -*n);
  Today today;
  if (over) {
    restart();
  } else {
    today.day = *n + 1;
    today.claimed = flag(today.day);
  }
  // With the clock set back, a day already claimed could come round again: it stays claimed.
  const std::optional<int> sinceLast = calendar_.daysSince(LoginAwardRun::kLastDateKey);
  // Zero days is a second visit on the day of the claim, a negative number a clock set back. The
  // test comes after a possible restart, so a new run cannot be claimed on such a day either.
  if (sinceLast && *sinceLast <= 0) today.claimed = true;
  return today;
}

// A run sets its flags from day 1 on without a gap, so clearing the set ones clears days 1 to n.
void LoginAwardRun::restart() {
  for (int day = 1; flag(day); ++day) store_.setBool(flagKey(day), false);
  store_.setBool(kIsFirstLogin, true);
  calendar_.clearRun();
  store_.flush();
}

std::optional<LoginAwardRun::Claim> LoginAwardRun::claim() {
  if (today().claimed) return std::nullopt;
  Wallet wallet(store_);
  const Wallet::Change change(wallet);
  if (store_.getBool(kIsFirstLogin, true)) {
    store_.setBool(kIsFirstLogin, false);
    calendar_.stamp(kFirstDate, true);
  }
  const int n = calendar_.dayNumberToFirst().value_or(0);
  store_.setBool(flagKey(n + 1), true);
  calendar_.stamp(LoginAwardRun::kLastDateKey, true);
  const int index = std::min(n, kTableDays - 1);
  const LoginAward& award = LoginPropAward[index];
  wallet.give(award.propId, award.count);
  store_.flush();  // the claim's marks, also when the reward was a skin already owned
  return Claim{index, award};
}

std::array<LoginAwardRun::DayMarks, LoginAwardRun::kTableDays> LoginAwardRun::marks(Today today) {
  std::array<DayMarks, kTableDays> marks{};
  const int k = today.day;
  // Past the table the last place stands for today, and the six before it stay marked as received.
  if (k > kTableDays) {
    for (DayMarks& mark : marks) mark.haveGet = true;
    marks[kTableDays - 1] = {today.claimed, !today.claimed, false};
    return marks;
  }
  for (int day = 1; day <= kTableDays; ++day) marks[day - 1] = {day < k, day >= k, false};
  // Day 3 after its claim shows days 1 to 3 received, day 4 as tomorrow and days 5 to 7 as not
  // received. On day 7 there is no next place, and marks[7] would be out of range.
  if (today.claimed) {
    marks[k - 1] = {true, false, false};
    if (k < kTableDays) marks[k] = {false, false, true};
  } else {
    marks[k - 1] = {false, false, false};
  }
  return marks;
}

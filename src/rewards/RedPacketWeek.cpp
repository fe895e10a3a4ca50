/*
 * Keeps a seven-day run of packets in the settings store, so calls work from stored dates, amounts
 * and flags. The calendar counts today's day number from 0 while amounts are stored under days 1
 * to 7, so today's amount sits at day number + 1. updateRedPacketData() closes the days gone by,
 * open() fills today's, and exchange() turns the sum into notes once day 7 holds a value, drawn or
 * missed. A day 7 that was never opened holds the exchange back until updateRedPacketData() marks
 * it.
 */
#include "rewards/RedPacketWeek.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Log.h"
#include "services/SharedKeys.h"
#include "services/Wallet.h"

namespace {
constexpr const char* kIsFirstGet = "isFirstGet";
constexpr const char* kFirstDate = "FirstDate_redPacket";
constexpr const char* kFirstIndex = "TheFirstDayIndex_redpacket";
constexpr const char* kLastDate = "LastDate";
constexpr int kLastPacketDay = 6;   // day numbers 0-6 hold the week
constexpr int kLastButtonDay = 13;  // the button stays for 14 days

std::string dayKey(int day) { return "redPacket_day_" + std::to_string(day); }
int floorOf(double value) { return static_cast<int>(std::floor(value)); }
}  // namespace

RedPacketWeek::RedPacketWeek(gh::SettingsStore& store, const gh::Clock& clock, gh::Random& random)
    : store_(store), random_(random), calendar_(store, clock, {kFirstDate, kFirstIndex}) {}

float RedPacketWeek::amount(int day) const { return store_.getFloat(dayKey(day), 0.0f); }

int64_t RedPacketWeek::totalHundredths() const {
  int64_t total = 0;
  for (int day = 1; day <= kDays; ++day) {
    // Rounding undoes the float's error: 4.37 is held as about 4.3699999, so 436.99999 counts as
    // 437. A missed day gives -100 and fails the test below.
    const double hundredths = std::min(amount(day) * 100.0, static_cast<double>(Wallet::kMost));
    if (hundredths > 0) total += std::llround(hundredths);
  }
  return total;
}

bool RedPacketWeek::exchanged() const { return store_.getBool(kExchangeAwardKey, false); }

void RedPacketWeek::updateRedPacketData() {
  const std::optional<int> n = calendar_.dayNumberToFirst();
  if (!n && totalHundredths() == 0) {
    gh::log("RedPacketWeek: the first day cannot be read; the event restarts at day 1");
    restart();
    return;
  }
  // Without its first day the week cannot go on, but what it holds can still be exchanged.
  if (!n) gh::log("RedPacketWeek: the first day cannot be read; the week ends with what it holds");
  if (n && *n < 0) gh::log("RedPacketWeek: the clock is %d days before the first day; no packet today", -*n);
  // Days 1 to n are over and today is n + 1: with n = 3, days 1 to 3 are checked and day 4 stays
  // open. An unreadable first day closes all seven, which gives day 7 the value canExchange() asks
  // for.
  const int lastPassed = n ? *n : kDays;
  bool missed = false;
  for (int day = 1; day <= lastPassed && day <= kDays; ++day) {
    if (amount(day) != 0) continue;
    store_.setFloat(dayKey(day), kMissed);
    missed = true;
  }
  if (missed) store_.flush();
}

void RedPacketWeek::restart() {
  for (int day = 1; day <= kDays; ++day) store_.setFloat(dayKey(day), 0.0f);
  // With this flag set, the next open() stamps a new first day.
  store_.setBool(kIsFirstGet, true);
  calendar_.clearRun();
  store_.flush();
}

bool RedPacketWeek::offersPacket() {
  const std::optional<int> n = calendar_.dayNumberToFirst();
  return !calendar_.isSameDay(kLastDate, false) && n && *n >= 0 && *n <= kLastPacketDay && !exchanged() &&
         amount(*n + 1) == 0;
}

bool RedPacketWeek::showsHallButton() const {
  return calendar_.dayNumberToFirst().value_or(0) <= kLastButtonDay && !exchanged();
}

std::optional<float> RedPacketWeek::open() {
  if (!offersPacket()) return std::nullopt;
  const double weekSoFar = total();
  if (store_.getBool(kIsFirstGet, true)) {
    // The first day must be stamped before the day number is read below, so that the first packet
    // gets number 0 and lands under day 1.
    calendar_.stamp(kFirstDate, true);
    store_.setBool(kIsFirstGet, false);
  }
  calendar_.stamp(kLastDate, true);
  const int day = calendar_.dayNumberToFirst().value_or(0);
  const float drawn = static_cast<float>(randomRedPakcet(day, weekSoFar, random_) / 100.0);
  store_.setFloat(dayKey(day + 1), drawn);
  store_.flush();
  return drawn;
}

std::optional<int> RedPacketWeek::exchange() {
  if (!canExchange()) return std::nullopt;
  // Whole-number arithmetic drops the fraction: 12.34 is 1234 hundredths, times 15 is 18510, so
  // 185 notes. The cap comes before the narrowing to int.
  const int notes =
      static_cast<int>(std::min<int64_t>(totalHundredths() * kNotesPerUnit / 100, Wallet::kMost));
  Wallet wallet(store_);
  const Wallet::Change change(wallet);
  store_.setBool(kExchangeAwardKey, true);
  wallet.add(keys::kNotes, notes);
  store_.flush();  // the exchange mark, also when the week held nothing
  return notes;
}

// At least 0.01: a stored 0 means "not opened", so a packet drawn empty would later count as missed.
int RedPacketWeek::randomRedPakcet(int day, double total, gh::Random& random) {
  return std::max(kLeastHundredths, drawHundredths(day, total, random));
}

// The caps are written against the total in the stored unit, as the event has always drawn them.
int RedPacketWeek::drawHundredths(int day, double total, gh::Random& random) {
  auto r = [&random](int low, int high) { return random.uniformInt(low, high); };
  switch (day) {
    case 0:
      return 400 + r(0, 100);
    case 1:
    case 2:
      return 100 + r(0, 50);
    case 3:
      return floorOf(800 - total) < 101 ? r(0, 50) : r(0, 80);
    case 4:
      return floorOf(850 - total) < 101 ? r(0, 50) : r(0, 80);
    case 5: {
      const int left = floorOf(900 - total);
      if (left >= 151) return r(0, 130);
      return left < 101 ? r(0, 50) : r(0, 80);
    }
    default: {
      // With a total of 10.50, left is floor(989.5) = 989, so the draw is 1 + r(0, 20) hundredths.
      const int left = floorOf(1000 - total);
      if (left >= 201) return 1 + r(0, 20);
      if (left < 101) return r(0, left);
      return r(0, 100) > 79 ? r(0, left) : r(0, floorOf(900 - total));
    }
  }
}

#pragma once
#include <cstdint>
#include <optional>

#include "platform/Clock.h"
#include "platform/Random.h"
#include "platform/SettingsStore.h"
#include "rewards/RewardCalendar.h"

// The rules of the red-packet week: one packet a day on days 1 to 7 after the first one opened,
// missed days, the amounts drawn, and the one exchange of the week's total for notes.
class RedPacketWeek {
 public:
  static constexpr int kDays = 7;
  static constexpr float kMissed = -1.0f;
  static constexpr int kNotesPerUnit = 15;
  // True once the week's packets were exchanged for notes.
  static constexpr const char* kExchangeAwardKey = "exchangeAward";

  RedPacketWeek(gh::SettingsStore& store, const gh::Clock& clock, gh::Random& random);

  std::optional<int> getDayNumberToFirst_redpacket() const { return calendar_.dayNumberToFirst(); }

  // Reads the week: days before today that were never opened are marked missed (flushed). A damaged
  // first date restarts an empty event and ends one that holds amounts (they can be exchanged); a
  // clock set back before the first day marks nothing.
  void updateRedPacketData();
  // The stored amount of DAY (1-7): 0 not opened, -1 missed, else the amount.
  float amount(int day) const;
  // The total of the opened days, in hundredths, summed exactly (a damaged day counts at most the
  // wallet's most).
  int64_t totalHundredths() const;
  double total() const { return totalHundredths() / 100.0; }
  bool exchanged() const;

  // A packet waits today: none opened today, a day of the week whose packet is still closed.
  bool offersPacket();
  // The hall keeps the event's button for 14 days after the first packet, until the exchange.
  bool showsHallButton() const;
  // Opens today's packet: the event's dates and the amount in one flush. The amount, or nothing
  // when no packet waits.
  std::optional<float> open();

  bool canExchange() const { return !exchanged() && amount(kDays) != 0; }
  // The week's notes, floor(total x 15) up to the wallet's most, paid with the exchange mark in one
  // flush; nothing when the week cannot be exchanged.
  std::optional<int> exchange();

  static constexpr int kLeastHundredths = 1;
  // Today's amount in hundredths for day DAY (0-6) of the event, with TOTAL the week so far; at
  // least kLeastHundredths.
  static int randomRedPakcet(int day, double total, gh::Random& random);

 private:
  static int drawHundredths(int day, double total, gh::Random& random);
  void restart();

  gh::SettingsStore& store_;
  gh::Random& random_;
  RewardCalendar calendar_;
};

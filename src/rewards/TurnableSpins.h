#pragma once
#include <optional>

#include "platform/Clock.h"
#include "platform/Random.h"
#include "platform/SettingsStore.h"
#include "rewards/RewardCalendar.h"

// The rules of the prize wheel: ten spins a calendar day, the sector drawn, and the prizes for the
// totals of spins ever made.
class TurnableSpins {
 public:
  static constexpr int kSpinsPerDay = 10;
  static constexpr int kSectors = 8;
  static constexpr float kDegreesPerSector = 45.0f;
  static constexpr float kFullTurns = 1800.0f;

  struct Spin {
    int sector;                     // into DrawPropAward
    std::optional<int> totalPrize;  // into DrawCountPropAward, when this spin reached a total
    int spinsEver;
  };

  TurnableSpins(gh::SettingsStore& store, const gh::Clock& clock, gh::Random& random);

  // The twin of isSameDay on "DrawDate".
  bool isSameDay_turnable();
  // On opening: a new day starts with no spins made (flushed). A clock set back before the last
  // spin keeps the count, so the day's spins cannot be had twice.
  void startDay();
  int spinsToday() const;
  int spinsEver() const;
  bool canSpin() const { return spinsToday() < kSpinsPerDay; }

  // Draws a sector and pays its prize, and the spin-total prize it reaches, with the counts and the
  // date in one flush. Nothing when the day's spins are used up.
  std::optional<Spin> spin();

  // How far the pointer turns to stop on SECTOR: five full turns and the sector.
  static float pointerTurn(int sector) { return kFullTurns + kDegreesPerSector * sector; }

 private:
  gh::SettingsStore& store_;
  gh::Random& random_;
  RewardCalendar calendar_;
};

/*
 * Keeps one round's rules as plain counters, apart from any drawing: ticks decide when it is over,
 * and from then on tap and tick change nothing.
 */
#include "rewards/ClickAwardPlay.h"

#include "services/SharedKeys.h"
#include "services/Wallet.h"

ClickAwardPlay::ClickAwardPlay(gh::Random& random)
    : limit_(random.uniformInt(0, 1) == 0 ? kLongLimit : kShortLimit) {}

void ClickAwardPlay::tap() {
  if (!over_) ++taps_;
}

bool ClickAwardPlay::tick() {
  if (over_) return false;
  ++ticks_;
  // The limit itself is still played: a 300-tick round ends on tick 301.
  over_ = ticks_ > limit_;
  return over_;
}

int ClickAwardPlay::tenthsLeft() const {
  constexpr int kTicksPerTenth = 6;
  const int ticksLeft = limit_ - ticks_;
  // Rounds up: 7 ticks left give 12 / 6 = 2 tenths.
  return ticksLeft > 0 ? (ticksLeft + kTicksPerTenth - 1) / kTicksPerTenth : 0;
}

int ClickAwardPlay::notesFor(int taps) {
  if (taps >= 30) return 30;
  if (taps >= 15) return 15;
  if (taps >= 10) return 10;
  return 0;
}

void ClickAwardPlay::pay(gh::SettingsStore& store, int notes) { Wallet(store).add(keys::kNotes, notes); }

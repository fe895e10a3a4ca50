#pragma once
#include "platform/Random.h"
#include "platform/SettingsStore.h"

// The rules of one tapping game: taps counted until the tick limit (300 or 180 ticks of 1/60 s)
// is passed, and the notes they earn.
class ClickAwardPlay {
 public:
  static constexpr int kLongLimit = 300;
  static constexpr int kShortLimit = 180;
  static constexpr int kTapsForFullBar = 35;

  // A limit drawn with equal chance.
  explicit ClickAwardPlay(gh::Random& random);
  explicit ClickAwardPlay(int tickLimit) : limit_(tickLimit) {}

  int tickLimit() const { return limit_; }
  int taps() const { return taps_; }
  int ticks() const { return ticks_; }
  bool isOver() const { return over_; }
  // The bar's fill: taps / 35 x 100 percent.
  float percent() const { return taps_ * 100.0f / kTapsForFullBar; }
  // The round's time left in tenths of a second, rounded up: 50 for a fresh 300-tick round, 0 once
  // the limit is passed.
  int tenthsLeft() const;

  // Counts a tap while the game runs.
  void tap();
  // One tick; true once, on the tick that passes the limit: the game is over.
  bool tick();

  static int notesFor(int taps);
  // Adds NOTES to the wallet and flushes.
  static void pay(gh::SettingsStore& store, int notes);

 private:
  int limit_;
  int taps_ = 0;
  int ticks_ = 0;
  bool over_ = false;
};

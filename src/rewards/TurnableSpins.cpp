/*
 * Runs the wheel on two stored counters, today's spins and the spins ever made, plus the date of
 * the last spin. startDay() clears the daily counter when the date has moved on, and spin() then
 * checks it, raises both counters and pays. The daily counter limits play, while the lifetime one
 * picks the spin-total prizes.
 */
#include "rewards/TurnableSpins.h"

#include "platform/Log.h"
#include "rewards/DrawAward.h"
#include "services/StoredNumber.h"
#include "services/Wallet.h"

namespace {
constexpr const char* kDrawCountToday = "DrawCountToday";
constexpr const char* kDrawCountSum = "DrawCountSum";
constexpr const char* kDrawDate = "DrawDate";

// Needs an exact match: the lifetime count rises by one per spin, so a total of 50 would pay on
// the 50th spin and not on the 51st.
std::optional<int> totalPrizeFor(int spinsEver) {
  for (size_t i = 0; i < DrawCount.size(); ++i)
    if (DrawCount[i] == spinsEver) return static_cast<int>(i);
  return std::nullopt;
}
}  // namespace

TurnableSpins::TurnableSpins(gh::SettingsStore& store, const gh::Clock& clock, gh::Random& random)
    : store_(store), random_(random), calendar_(store, clock, {nullptr, nullptr}) {}

bool TurnableSpins::isSameDay_turnable() { return calendar_.isSameDay(kDrawDate, false); }

int TurnableSpins::spinsToday() const { return readStoredInt(store_, kDrawCountToday, 0, kSpinsPerDay, 0); }
// One below the most, so that the next spin still counts.
int TurnableSpins::spinsEver() const { return readStoredInt(store_, kDrawCountSum, 0, Wallet::kMost - 1, 0); }

void TurnableSpins::startDay() {
  if (isSameDay_turnable()) return;
  const std::optional<int> sinceLast = calendar_.daysSince(kDrawDate);
  if (sinceLast && *sinceLast < 0) {
    gh::log("TurnableSpins: the clock is %d days before the last spin; the spins made stay counted",
            -*sinceLast);
    return;
  }
  // Also reached when the stored date is absent or unreadable, so the day then starts from zero.
  store_.setInt(kDrawCountToday, 0);
  store_.flush();
}

std::optional<TurnableSpins::Spin> TurnableSpins::spin() {
  if (!canSpin()) return std::nullopt;
  Wallet wallet(store_);
  const Wallet::Change change(wallet);
  calendar_.stamp(kDrawDate, true);
  // The new lifetime count is worked out once, before it is stored, and the same number is used
  // for the store, the prize lookup and the label.
  Spin result{random_.uniformInt(0, kSectors - 1), std::nullopt, spinsEver() + 1};
  store_.setInt(kDrawCountToday, spinsToday() + 1);
  store_.setInt(kDrawCountSum, result.spinsEver);
  result.totalPrize = totalPrizeFor(result.spinsEver);
  if (result.totalPrize) {
    const DrawAward& prize = DrawCountPropAward[*result.totalPrize];
    wallet.give(prize.propId, prize.count);
  }
  const DrawAward& prize = DrawPropAward[result.sector];
  wallet.give(prize.propId, prize.count);
  store_.flush();  // the spin's counts, also when the prize was a skin already owned
  return result;
}

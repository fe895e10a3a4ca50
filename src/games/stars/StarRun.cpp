/*
 * Carries level, score and revives from screen to screen and turns taps and button presses into
 * board operations and wallet changes. openLevel comes first on each screen: it clears the target
 * flag and the armed props and refreshes the held counts that later presses check. Taps then raise
 * the score until endLevel compares it with the target, so a finishing bonus must be added before
 * that call to count.
 */
#include "games/stars/StarRun.h"

#include "games/stars/StarKeys.h"
#include "games/stars/StarSave.h"
#include "games/stars/StarScore.h"
#include "platform/Log.h"
#include "services/StoredNumber.h"
#include "services/Wallet.h"

namespace gh {
namespace {

const char* propKey(StarRun::Prop prop) {
  if (prop == StarRun::kBomb) return keys::stars::kBombs;
  return prop == StarRun::kOneRecolour ? keys::stars::kOneRecolours : keys::stars::kAllRecolours;
}

}  // namespace

StarRun& StarRun::current() {
  static StarRun run;
  return run;
}

int StarRun::target() const { return getScoreByLevel(level_); }

StarRun::Opened StarRun::openLevel(StarSave& save, StarBoard& board) {
  targetReached_ = false;
  armed_ = StarArmedProps();
  const Opened opened = restoreSavedGame(save, board);
  // The restore may have set level_ and grade_ even when it refused the board, so the fresh fill
  // uses the restored level.
  if (opened != Opened::Saved) {
    board.createStar(level_);
    // A revive returns to the score this level began with, whichever way it was entered.
    save.setLevelStartGrade(grade_);
  }
  readProps();
  return opened;
}

StarRun::Opened StarRun::restoreSavedGame(StarSave& save, StarBoard& board) {
  if (!save.hasSavedGame()) return Opened::Fresh;
  if (const std::optional<int> level = save.savedLevel())
    level_ = *level;
  else
    log("StarRun: saved level unreadable, playing level %d", level_);
  if (const std::optional<int> grade = save.savedGrade())
    grade_ = *grade;
  else
    log("StarRun: saved score unreadable, keeping %d", grade_);
  Opened opened = Opened::Fresh;
  // A game left between levels keeps its level and score but reads no board; Fresh makes openLevel
  // fill one.
  if (!save.takeLeftBetweenLevels()) {
    const std::optional<StarLayout> layout = save.savedBoard();
    opened = layout && board.fillFromLayout(*layout) ? Opened::Saved : Opened::DamagedSave;
    if (opened == Opened::Saved && board.isFinish()) {
      log("StarSave refused the saved board: no group left to tap");
      opened = Opened::DamagedSave;
    }
  }
  save.forgetSavedGame();
  return opened;
}

StarRunTap StarRun::tap(StarBoard& board, const Star* hit) {
  StarRunTap result;
  // Disarms before hit is looked at, so a tap that finds no star uses the prop up too.
  const StarArmedProps::Prop used = armed_.takeForTap();
  if (used == StarArmedProps::Prop::OneRecolour) {
    if (hit) result.use = StarRunTap::Use::ChooseColour;
    return result;
  }
  if (used == StarArmedProps::Prop::Bomb) {
    if (!hit) return result;
    result.use = StarRunTap::Use::Bomb;
    result.bomb = board.runBoom(hit->column, hit->row);
    return result;
  }
  if (!hit) return result;
  result.use = StarRunTap::Use::Group;
  result.group = board.tap(hit->column, hit->row);
  if (!result.group.removed) return result;
  grade_ = addBounded(grade_, result.group.points);
  // The flag limits the report to once per opened level; a restored score already past the target
  // is reported at the first group removed.
  if (grade_ >= target() && !targetReached_) {
    targetReached_ = true;
    result.reachedTarget = true;
  }
  return result;
}

int StarRun::addFinishingBonus(int starsLeft) {
  const int bonus = finishingBonus(starsLeft);
  grade_ = addBounded(grade_, bonus);
  return bonus;
}

void StarRun::addPoints(int points) { grade_ = addBounded(grade_, points); }

StarOutcome StarRun::endLevel() {
  if (grade_ < target()) return revives_ <= 0 ? StarOutcome::Lost : StarOutcome::ReviveOffer;
  // Parity is taken before the increment: passing level 3 gives NextLevel, passing level 4 gives
  // NextLevelOrLeave.
  const bool odd = level_ % 2 == 1;
  ++level_;
  return odd ? StarOutcome::NextLevel : StarOutcome::NextLevelOrLeave;
}

void StarRun::revive(const StarSave& save) {
  revives_ -= 1;
  grade_ = save.levelStartGrade();
}

void StarRun::newGame() {
  // leave() keeps the revives, so a new game has to refill them itself.
  leave();
  revives_ = kRevives;
}

void StarRun::leave() {
  level_ = 1;
  grade_ = 0;
}

void StarRun::readProps() {
  // Prop values 1 to 3 index the array directly, which is why it has four slots.
  for (Prop prop : {kBomb, kOneRecolour, kAllRecolour}) props_[prop] = Wallet::shared().count(propKey(prop));
}

StarRun::Prop StarRun::counted(StarArmedProps::Prop prop) {
  return prop == StarArmedProps::Prop::Bomb ? kBomb : kOneRecolour;
}

StarPropPress StarRun::pressWaitingProp(StarArmedProps::Prop prop) {
  // Tested before the count, because arming the last prop leaves a count of 0 and it must still be
  // possible to disarm it.
  if (armed_.isArmed(prop)) {
    armed_.press(prop);
    return StarPropPress::Disarmed;
  }
  if (props(counted(prop)) <= 0) return StarPropPress::Offer;
  armed_.press(prop);
  spendProp(counted(prop));
  return StarPropPress::Armed;
}

bool StarRun::useAllRecolour(StarBoard& board, StarStickReport& report) {
  if (props_[kAllRecolour] <= 0) return false;
  report = board.runStick();
  spendProp(kAllRecolour);
  return true;
}

void StarRun::spendProp(Prop prop) {
  Wallet wallet = Wallet::shared();
  wallet.spend(propKey(prop), 1);
  // Read back from the wallet, so the cached count follows what is stored there.
  props_[prop] = wallet.count(propKey(prop));
}

void StarRun::addProps(Prop prop, int n) {
  Wallet wallet = Wallet::shared();
  wallet.add(propKey(prop), n);
  props_[prop] = wallet.count(propKey(prop));
}

}  // namespace gh

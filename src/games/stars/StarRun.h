#pragma once
#include <array>
#include <optional>

#include "games/stars/StarArmedProps.h"
#include "games/stars/StarBoard.h"
#include "games/stars/StarReport.h"

namespace gh {

class StarSave;

// What a tap on the board did in the endless game.
struct StarRunTap {
  enum class Use { Nothing, Group, Bomb, ChooseColour };
  Use use = Use::Nothing;
  StarTapReport group;         // Use::Group: the group removed (removed is false when too small)
  StarRemovalReport bomb;      // Use::Bomb: the tapped star and its neighbours
  bool reachedTarget = false;  // the score stands at the level's target for the first time
};

// How a level of the endless game ends. A pass moves the run to the next level; after an even
// level the player chooses between going on and leaving.
enum class StarOutcome { NextLevel, NextLevelOrLeave, ReviveOffer, Lost };

// What a press of a waiting prop's button did: armed it (one spent), disarmed it (what arming it
// spent stays spent), or found none left, so more are offered.
enum class StarPropPress { Armed, Disarmed, Offer };

// The run of the star game: the endless game's level, running score and revives, carried from
// screen to screen (each level is a new screen), and the rules of one level: the target, what a
// tap does with the props that wait for a star, the props held, the bonus and the outcome. The
// level game keeps its score here too. Screens animate what it reports and write nothing.
class StarRun {
 public:
  static constexpr int kRevives = 3;
  static constexpr int kPropsPerOffer = 3;
  enum Prop { kBomb = 1, kOneRecolour = 2, kAllRecolour = 3 };

  // The app's run.
  static StarRun& current();

  int level() const { return level_; }
  int grade() const { return grade_; }
  int revivesLeft() const { return revives_; }
  int target() const;

  // A new endless level on BOARD: the saved game if there is one (which is then used up), else a
  // fresh board of the level; the props held are read and none waits. A saved board that cannot
  // be read, or has no group left to tap (the level would never end), gives a fresh board too.
  enum class Opened { Fresh, Saved, DamagedSave };
  Opened openLevel(StarSave& save, StarBoard& board);
  // A tap on the board, HIT the star under it: the prop that waits is used (the recolour first),
  // else the group is removed and scores.
  StarRunTap tap(StarBoard& board, const Star* hit);
  // The bonus for the stars left at the end of a level (10 or fewer), added to the score.
  int addFinishingBonus(int starsLeft);
  StarOutcome endLevel();
  // Back to the score the level began with, one revive fewer.
  void revive(const StarSave& save);
  // The lose popup's "again": level 1, no score, every revive.
  void newGame();
  // Leaving the game for the star hall or the map: level 1, no score.
  void leave();
  // The level game: its score starts at 0 and grows by each removal.
  void clearGrade() { grade_ = 0; }
  void addPoints(int points);

  int props(Prop prop) const { return props_[prop]; }
  const StarArmedProps& armed() const { return armed_; }
  StarPropPress pressWaitingProp(StarArmedProps::Prop prop);
  // The whole-board recolour; false (nothing done) when none is left.
  bool useAllRecolour(StarBoard& board, StarStickReport& report);
  // Props gained (an offer taken, a recolour given back): N more of PROP.
  void addProps(Prop prop, int n);

 private:
  Opened restoreSavedGame(StarSave& save, StarBoard& board);
  void readProps();
  void spendProp(Prop prop);
  static Prop counted(StarArmedProps::Prop prop);

  int level_ = 1;
  int grade_ = 0;
  int revives_ = kRevives;
  bool targetReached_ = false;
  StarArmedProps armed_;
  std::array<int, 4> props_{};  // by Prop
};

}  // namespace gh

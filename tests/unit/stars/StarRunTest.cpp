/*
 * Follows a StarRun through opening a level, tapping, using props and ending, with the board, the
 * save and the settings store beside it. Most tests reach a chosen position by writing a saved
 * game and letting openLevel restore it, then check the run's own numbers and, for props and
 * starting scores, the stored ones too. Opening uses up the saved game, so each opening needs a
 * new save.
 */
#include <gtest/gtest.h>

#include <optional>

#include "BoardPicture.h"
#include "games/stars/StarRun.h"
#include "games/stars/StarSave.h"
#include "support/StoreFixture.h"

namespace gh {
namespace {
using Prop = StarArmedProps::Prop;
using Use = StarRunTap::Use;

// A run whose level opens on a chosen board: the saved game of level LEVEL with score GRADE.
class StarRunTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    // The store is ready only after the base SetUp, which is why save_ is an optional filled here
    // and not a plain member.
    save_.emplace(store());
    for (const char* key : {"boom_property", "one_exch_property", "all_exch_property"})
      store().setInt(key, 1);
  }
  StarSave& save() { return *save_; }
  StarRun::Opened open(int level, int grade, std::initializer_list<std::string> rows) {
    StarBoard saved(StarRule::Endless, random_);
    EXPECT_TRUE(saved.fillFromLayout(picture(rows)));
    save().saveGame(level, grade, saved);
    return run_.openLevel(save(), board_);
  }
  StarRunTap tapAt(int column, int row) { return run_.tap(board_, board_.starAt(column, row)); }

  std::optional<StarSave> save_;
  // Must stay above board_, whose constructor takes it: members are initialised in the order they
  // are declared.
  Random random_{5};
  StarBoard board_{StarRule::Endless, random_};
  StarRun run_;
};

TEST_F(StarRunTest, AFreshLevelStoresTheScoreItBeganWithAndASavedOneIsUsedUp) {
  EXPECT_EQ(run_.openLevel(save(), board_), StarRun::Opened::Fresh);
  EXPECT_EQ(board_.totalStarNum(), 100);
  // The default of -1 tells a key that was never written from a stored score of 0.
  EXPECT_EQ(store().getInt("enter_level_grade", -1), 0);
  EXPECT_EQ(run_.props(StarRun::kBomb), 1);

  EXPECT_EQ(open(3, 4000, {"11", "00"}), StarRun::Opened::Saved);
  EXPECT_EQ(drawing(board_), "11\n00\n");
  EXPECT_EQ(run_.level(), 3);
  EXPECT_EQ(run_.grade(), 4000);
  EXPECT_FALSE(save().hasSavedGame());
  EXPECT_EQ(store().getInt("enter_level_grade", -1), 0) << "a restored level keeps the score it began with";
}

TEST_F(StarRunTest, ASavedBoardThatCannotBePlayedGivesAFreshBoardOfTheSavedLevel) {
  // One star of each colour, one above the other, forms no group. The board is replaced, but level
  // 2 and the score of 50 are kept.
  EXPECT_EQ(open(2, 50, {"0", "1"}), StarRun::Opened::DamagedSave) << "no group left to tap";
  EXPECT_EQ(board_.totalStarNum(), 100);
  EXPECT_EQ(run_.level(), 2);
  EXPECT_EQ(store().getInt("enter_level_grade", -1), 50);

  save().saveBetweenLevels(5, 700);
  EXPECT_EQ(run_.openLevel(save(), board_), StarRun::Opened::Fresh) << "left between levels: a new board";
  EXPECT_EQ(run_.level(), 5);
}

TEST_F(StarRunTest, AGroupScoresAndTellsTheFirstTimeTheTargetIsReached) {
  open(1, 980, {"000", "111"});
  const StarRunTap first = tapAt(0, 0);
  EXPECT_EQ(first.use, Use::Group);
  EXPECT_EQ(first.group.points, 45);
  EXPECT_EQ(run_.grade(), 1025);
  EXPECT_TRUE(first.reachedTarget) << "level 1's target is 1000";
  // The same cell works twice: once the bottom row is gone, the row above falls into its place.
  // 980 + 45 = 1025 passes the target on the first tap, so the second, at 1070, does not report it
  // again.
  const StarRunTap second = tapAt(0, 0);
  EXPECT_EQ(run_.grade(), 1070);
  EXPECT_FALSE(second.reachedTarget);
  EXPECT_TRUE(second.group.finished);
}

TEST_F(StarRunTest, AnArmedPropIsUsedByTheNextTapAndScoresNothing) {
  open(1, 0, {"010", "101", "010", "0000"});
  EXPECT_EQ(run_.pressWaitingProp(Prop::Bomb), StarPropPress::Armed);
  // Arming takes the prop from the stock at once, in the run and in the store, before any tap uses
  // it.
  EXPECT_EQ(run_.props(StarRun::kBomb), 0);
  EXPECT_EQ(store().getInt("boom_property"), 0);
  const StarRunTap bomb = tapAt(1, 1);
  EXPECT_EQ(bomb.use, Use::Bomb);
  // The bomb clears the 3 x 3 block around column 1, row 1. The top row "010" then drops to the
  // bottom beside the untouched star in column 3, which gives "0100".
  EXPECT_EQ(bomb.bomb.removed.size(), 9u);
  EXPECT_EQ(run_.grade(), 0);
  EXPECT_EQ(drawing(board_), "0100\n") << "what stood above falls";

  EXPECT_EQ(run_.pressWaitingProp(Prop::OneRecolour), StarPropPress::Armed);
  EXPECT_EQ(tapAt(0, 0).use, Use::ChooseColour);
  EXPECT_EQ(drawing(board_), "0100\n") << "the colour is chosen on the screen";
  // The star at column 0 has no neighbour of its colour, so Group here tells only that the tap
  // went the ordinary way and no prop was taken.
  EXPECT_EQ(tapAt(0, 0).use, Use::Group) << "the prop was used up";

  EXPECT_EQ(run_.pressWaitingProp(Prop::Bomb), StarPropPress::Offer) << "none left";
  run_.addProps(StarRun::kBomb, StarRun::kPropsPerOffer);
  EXPECT_EQ(run_.pressWaitingProp(Prop::Bomb), StarPropPress::Armed);
  EXPECT_EQ(run_.pressWaitingProp(Prop::Bomb), StarPropPress::Disarmed);
  // The stock was 0, the offer added its props and arming took one; disarming gives nothing back,
  // so 2 remain.
  EXPECT_EQ(run_.props(StarRun::kBomb), 2) << "what arming spent stays spent";
  EXPECT_EQ(run_.tap(board_, nullptr).use, Use::Nothing);
}

TEST_F(StarRunTest, TheWholeBoardRecolourSpendsOneAndNeedsOne) {
  open(1, 0, {"0123", "4013"});
  StarStickReport report;
  EXPECT_TRUE(run_.useAllRecolour(board_, report));
  EXPECT_EQ(report.recolored.size(), 8u);
  EXPECT_EQ(store().getInt("all_exch_property"), 0);
  EXPECT_FALSE(run_.useAllRecolour(board_, report));
}

TEST_F(StarRunTest, ALevelEndsWithItsOutcomeAndARevivesReturnsToTheLevelsFirstScore) {
  const struct {
    int level, grade, revivesUsed;
    StarOutcome outcome;
    // The scores sit on the edges of the targets, 1000 for level 1 and 2500 for level 2. One point
    // short brings a revive offer while a revive is left, and a loss after three. Reaching the
    // target exactly is enough, and endLevel itself moves the run to the next level.
    int levelAfter;
  } cases[] = {
      {1, 999, 0, StarOutcome::ReviveOffer, 1},  {1, 999, 3, StarOutcome::Lost, 1},
      {1, 1000, 0, StarOutcome::NextLevel, 2},   {2, 2500, 0, StarOutcome::NextLevelOrLeave, 3},
      {2, 2499, 2, StarOutcome::ReviveOffer, 2},
  };
  for (const auto& c : cases) {
    StarRun run;
    store().setInt("enter_level_grade", 0);
    // The revives are spent before the level opens, so the case also relies on openLevel leaving
    // their count alone.
    for (int i = 0; i < c.revivesUsed; ++i) run.revive(save());
    StarBoard saved(StarRule::Endless, random_);
    saved.createStar(1);
    save().saveGame(c.level, c.grade, saved);
    run.openLevel(save(), board_);
    EXPECT_EQ(run.endLevel(), c.outcome) << "level " << c.level << ", score " << c.grade;
    EXPECT_EQ(run.level(), c.levelAfter);
  }
  // revive takes the score back from this key, so 1234 must reappear as the run's score.
  store().setInt("enter_level_grade", 1234);
  run_.revive(save());
  EXPECT_EQ(run_.grade(), 1234);
  EXPECT_EQ(run_.revivesLeft(), StarRun::kRevives - 1);
  run_.newGame();
  EXPECT_EQ(run_.revivesLeft(), StarRun::kRevives);
  EXPECT_EQ(run_.grade(), 0);
}

TEST_F(StarRunTest, TheBonusCountsTheStarsLeft) {
  EXPECT_EQ(run_.addFinishingBonus(0), 2000);
  // With ten stars left the bonus is 0, so the score stays at the 2000 earned by the empty board.
  EXPECT_EQ(run_.addFinishingBonus(10), 0);
  EXPECT_EQ(run_.grade(), 2000);
}

}  // namespace
}  // namespace gh

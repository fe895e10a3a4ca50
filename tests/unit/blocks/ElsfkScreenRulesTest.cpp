// The game screen's rules at their edges, on the real screen: wells and clocks are set up by the
// test where no player could bring them about in a few seconds.
#include <set>

#include "ScreenFixture.h"
#include "games/blocks/ElsfkDefine.h"
#include "games/blocks/ElsfkKeys.h"
#include "games/blocks/screens/ElsfkBoardView.h"
#include "games/blocks/screens/ElsfkPlayState.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "platform/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextAtlas.h"

namespace {

namespace bk = keys::blocks;
using gh::ElsfkMode;
constexpr int kPrepared = 500000;  // cell ids of the test's own wells

class ScreenRules : public ScreenFixture {
 protected:
  ElsfkGamesScence* startLevel(int level) {
    store().setInt(bk::kAtPresentLevel, level);
    ElsfkGamesScence* game = start(ElsfkMode::Level);
    screen::frames(1);
    return screen() ? screen() : game;
  }

  // Reads a number from either kind of text node. Text that does not begin with a number reads as
  // 0, while a missing node fails the test and gives -1.
  static long long number(const std::string& name) {
    gh::Node* node = UIUtils::seekNodeByName(director().getRunningScene(), name);
    if (auto* text = dynamic_cast<gh::ui::Text*>(node)) return std::atoll(text->getString().c_str());
    if (auto* digits = dynamic_cast<gh::ui::TextAtlas*>(node)) return std::atoll(digits->getString().c_str());
    ADD_FAILURE() << "no number " << name;
    return -1;
  }

  static void emptyWell(ElsfkGamesScence& game) {
    gh::ElsfkBackgroundBoard& board = *game.board();
    // Masks and cells describe the same rows and must be cleared together. The piece may be
    // absent, but when there is one its landing row depends on the masks and so is computed after
    // them.
    board.rowMasks.fill(0);
    for (auto& row : board.rowCells) row.clear();
    if (gh::ElsfkTetromino* piece = board.current()) piece->computeTargetNodePos(board.rowMasks);
    game.boardView()->syncRows(false);
  }

  // Lands the falling piece on an empty well with the down key held, until the next spawn.
  static void dropOnEmptyWell(ElsfkGamesScence& game) {
    emptyWell(game);
    const int spawns = game.spawnCount();
    key(gh::KeyCode::Down, true);
    for (int i = 0; i < 120 && game.spawnCount() == spawns; ++i) screen::frames(1);
    key(gh::KeyCode::Down, false);
  }

  // Rows 0 and 1 full but for the falling piece's own cells, the piece set down in them: its landing
  // clears both rows, with SPECIALS of their cells special.
  static void landClearingTwoRows(ElsfkGamesScence& game, int specials) {
    emptyWell(game);
    gh::ElsfkBackgroundBoard& board = *game.board();
    gh::ElsfkTetromino& piece = *board.current();
    piece.row = 0;
    std::array<int32_t, 2> holes{};
    // A square over columns 4 and 5 makes both holes 16 + 32 = 48, leaving masks of 1023 - 48 =
    // 975. Cells above row 1 need no hole. A piece lying flat in row 0 leaves row 1 without a
    // hole, so that row is full from the start.
    for (const gh::ElsfkTetromino::Cell& cell : piece.cells())
      if (cell.row < 2) holes[cell.row] |= 1 << cell.column;
    int id = kPrepared;
    for (int row = 0; row < 2; ++row) {
      board.rowMasks[row] = gh::elsfk::kFullRow & ~holes[row];
      for (int column = 0; column < gh::elsfk::kColumns; ++column) {
        if (!(board.rowMasks[row] & (1 << column))) continue;
        // The count runs down across both rows, so the special cells are the first ones placed,
        // starting from column 0 of row 0.
        const auto kind = specials-- > 0 ? gh::ElsfkCell::Kind::Special : gh::ElsfkCell::Kind::Pattern;
        board.rowCells[row].push_back({column, kind, 0, id++});
      }
    }
    piece.computeTargetNodePos(board.rowMasks);
    game.boardView()->syncRows(false);
    seconds(2.0f);
  }

  // The board's next fall is a long way off: no landing comes while the clock runs.
  static void holdThePiece(ElsfkGamesScence& game) {
    // The interval is changed between the stop and the restart so that the restarted drop already
    // uses the long one.
    game.board()->stopDrop();
    game.board()->dropInterval = 1e6f;
    game.board()->restartDrop();
  }
};

TEST_F(ScreenRules, ATargetReachedWithStepsLeftTurnsEachIntoFiftyPointsBeforeTheResult) {
  struct Case {
    int level;
    int piecesBefore;  // landed before the winning piece
    int specials;
    int finalScore;
    bool won;
  };
  // The first piece costs no step, so on level 1 with its 10 steps, 7 landed pieces leave 3 and 10
  // leave none. Clearing two rows scores 30, and three spare steps bring that to 180. On level 22
  // the four special cells meet the target, but 180 is under the one-star score, so the level is
  // still lost.
  const Case cases[] = {
      {1, 7, 0, 30 + 3 * 50, true},     // 3 steps left
      {1, 10, 0, 30, true},             // none left: decided at once
      {22, 25, 4, 30 + 3 * 50, false},  // below its one-star 500
  };
  for (const Case& c : cases) {
    ElsfkGamesScence* game = startLevel(c.level);
    ASSERT_NE(game, nullptr);
    for (int i = 0; i < c.piecesBefore; ++i) dropOnEmptyWell(*game);
    // Read before the winning piece lands, because the win turns the remaining steps into points
    // and the counter ends at 0.
    const int stepsLeft = game->stepsLeft();
    landClearingTwoRows(*game, c.specials);
    // With no steps to convert, the result must already be up within the two seconds that the
    // landing helper waits.
    if (stepsLeft == 0) {
      EXPECT_EQ(number("totalNum"), c.finalScore) << "level " << c.level;
      EXPECT_NE(visible("backHall"), nullptr) << "level " << c.level;
    }
    // The wait grows with the steps converted: 3.7 seconds for three steps, 2.8 for none.
    seconds(0.8f + 1.2f + 0.3f * (stepsLeft + 1) + 0.5f);
    EXPECT_EQ(number("totalNum"), c.finalScore) << "level " << c.level;
    EXPECT_EQ(number("stepNum"), 0) << "level " << c.level;
    EXPECT_NE(visible("backHall"), nullptr) << "level " << c.level;
    EXPECT_EQ(visible("next") != nullptr, c.won) << "level " << c.level;
  }
}

TEST_F(ScreenRules, TheStepOfferIsMadeTwiceAndTheThirdExhaustionEndsTheLevel) {
  ElsfkGamesScence* game = startLevel(1);
  ASSERT_NE(game, nullptr);
  // A budget of 10 lets 11 pieces fall; each offer gives 8 and takes one at once.
  for (const int offerAt : {12, 20}) {
    // Spawn 12 is the first that finds no step left. Taking the offer shows 7, which pays for
    // spawns 13 to 19, so the next offer comes at spawn 20 and the last exhaustion at spawn 28.
    // The well is emptied before each landing, so the target is never met on the way.
    while (game->spawnCount() < offerAt) {
      ASSERT_EQ(visible("lingqu"), nullptr) << "spawn " << game->spawnCount();
      dropOnEmptyWell(*game);
    }
    seconds(0.5f);
    ASSERT_TRUE(tap("lingqu")) << "spawn " << offerAt;
    EXPECT_EQ(number("stepNum"), 7);
  }
  while (game->spawnCount() < 28) dropOnEmptyWell(*game);
  seconds(0.5f);
  EXPECT_EQ(visible("lingqu"), nullptr);
  EXPECT_NE(visible("backHall"), nullptr);
  EXPECT_EQ(visible("next"), nullptr);
}

TEST_F(ScreenRules, TheEndgameTimeOutBonusFollowsTheLowestEmptyRow) {
  struct Case {
    int lowestEmptyRow;
    int bonus;
    const char* then;  // the level's target is 100
  };
  // Row 4 earns nothing, row 3 earns 30 and row 0 earns 180. Only the last passes the target of
  // 100; the 30 is shown as a bonus and still leads to the revive offer.
  for (const Case& c : {Case{4, 0, "revive"}, Case{3, 30, "revive"}, Case{0, 180, "win_next"}}) {
    // Without a saved game the endgame starts at its first level, whose target is 100.
    store().setBool(bk::kCanjuCundan, false);
    ElsfkGamesScence* game = start(ElsfkMode::Endgame);
    ASSERT_NE(game, nullptr);
    holdThePiece(*game);
    // Set once the piece is held, so that no landing during the two minutes can interfere with the
    // value.
    gh::ElsfkGlobals::instance().parsentMaxRow = c.lowestEmptyRow;
    seconds(120.1f);
    EXPECT_EQ(visible("extra") != nullptr, c.bonus > 0) << "row " << c.lowestEmptyRow;
    EXPECT_EQ(visible("revive") != nullptr, c.bonus == 0) << "row " << c.lowestEmptyRow;
    seconds(2.6f);
    EXPECT_EQ(number("NowP"), c.bonus) << "row " << c.lowestEmptyRow;
    EXPECT_NE(visible(c.then), nullptr) << "row " << c.lowestEmptyRow;
  }
}

// Resumes a saved game at level 3 with 10 points, far below that level's 550, so every time-out is
// a loss. The lowest empty row is put at 20, too high for a bonus that might change the score.
TEST_F(ScreenRules, TwoEndgameRevivesThenTheLossGivesTheRevivesBack) {
  ElsfkPlayState::instance().reviveNum = ElsfkPlayState::kRevives;
  store().setBool(bk::kCanjuCundan, true);
  store().setInt(bk::kCanjuLevel, 3);
  store().setInt(bk::kCanjuScore, 10);
  ElsfkGamesScence* game = start(ElsfkMode::Endgame);
  ASSERT_NE(game, nullptr);
  holdThePiece(*game);
  gh::ElsfkGlobals::instance().parsentMaxRow = 20;
  seconds(120.5f);
  for (const int left : {1, 0}) {
    ASSERT_NE(visible("revive"), nullptr) << left;
    // The count has already gone down when the offer appears, before the button is tapped.
    EXPECT_EQ(ElsfkPlayState::instance().reviveNum, left);
    ASSERT_TRUE(tap("revive"));
    seconds(0.5f);
    ASSERT_TRUE(tap("continue"));
    EXPECT_EQ(game->timeLeft(), 30);
    seconds(30.5f);
  }
  EXPECT_NE(visible("over_again"), nullptr);
  EXPECT_EQ(ElsfkPlayState::instance().reviveNum, ElsfkPlayState::kRevives);
  // The default of true makes a missing key fail as well: the saved-game flag must have been
  // written as false.
  EXPECT_FALSE(store().getBool(bk::kCanjuCundan, true));
}

TEST_F(ScreenRules, PatternStageTwoPlaysOnlyItsOwnThreeLevels) {
  ElsfkPlayState::instance().manda_whGame = 2;
  store().setBool(bk::kIsMandaFrist, true);
  std::set<int> seen;
  for (int second = 0; second < 12; ++second) {
    // The clock is set by hand to twelve successive seconds, so the levels picked do not depend on
    // when the test runs. Between them the twelve starts must reach all three levels of the stage.
    gh::Clock::instance().setMillis(1'700'000'000'000 + second * 1000LL);
    ElsfkGamesScence* game = start(ElsfkMode::Stage);
    ASSERT_NE(game, nullptr);
    const int level = gh::ElsfkGlobals::instance().manda_level;
    ASSERT_GE(level, 4);
    ASSERT_LE(level, 6);
    seen.insert(level);
    EXPECT_EQ(number("aim"), 150);
    const std::vector<std::string>* rows = gh::ElsfkDefine::getInstance().mdLevelRows(level);
    ASSERT_NE(rows, nullptr);
    for (size_t row = 0; row < rows->size(); ++row)
      EXPECT_EQ(game->board()->rowMasks[row], gh::ElsfkBackgroundBoard::startBlock((*rows)[row])) << level;
  }
  EXPECT_EQ(seen, (std::set<int>{4, 5, 6}));
}

// The board starts with a drop interval of 1 second, but releasing Down does not bring that back.
// It sets the board to currentInterval(), which is 0.5 here.
TEST_F(ScreenRules, DownInTheEndgameReturnsToTheIntervalSetAtItsStart) {
  ElsfkGamesScence* game = start(ElsfkMode::Endgame);
  ASSERT_NE(game, nullptr);
  EXPECT_FLOAT_EQ(game->board()->dropInterval, 1.0f);
  key(gh::KeyCode::Down, true);
  EXPECT_FLOAT_EQ(game->board()->dropInterval, ElsfkGamesScence::kFastDrop);
  key(gh::KeyCode::Down, false);
  EXPECT_FLOAT_EQ(game->currentInterval(), 0.5f);
  EXPECT_FLOAT_EQ(game->board()->dropInterval, 0.5f);
}

// What a preview view draws: each cell's picture and place.
std::vector<std::string> drawnCells(const gh::Node& view) {
  std::vector<std::string> cells;
  for (const gh::Ptr<gh::Node>& child : view.getChildren()) {
    if (auto* sprite = dynamic_cast<const gh::Sprite*>(child.get())) {
      const gh::Vec2 at = sprite->getPosition();
      cells.push_back(sprite->getTexturePath() + " at " + std::to_string(at.x) + "," + std::to_string(at.y));
    }
  }
  return cells;
}

// Two games in a row (the colour queue outlives a game): each piece falls in the shape and colour
// the preview showed, and shows from the frame it spawns, above the well as it enters.
TEST_F(ScreenRules, EachPieceFallsAsPreviewedAndShowsAsItEnters) {
  gh::Random::instance().seed(5);
  for (int game = 0; game < 2; ++game) {
    ElsfkGamesScence* screen = start(ElsfkMode::Classic);
    gh::Node* preview = UIUtils::seekNodeByName(screen, "nextBox")->getChildren().front().get();
    for (int piece = 0; piece < 7; ++piece) {
      SCOPED_TRACE("game " + std::to_string(game) + ", piece " + std::to_string(piece));
      const auto previewed = drawnCells(*preview);
      emptyWell(*screen);
      screen->board()->current()->row = 0;  // it rests on the floor and lands
      const int spawns = screen->spawnCount();
      for (int i = 0; i < 120 && screen->spawnCount() == spawns; ++i) screen::frames(1);
      const gh::ElsfkTetromino& falling = *screen->board()->current();
      gh::Ptr<ElsfkPreviewView> check = ElsfkPreviewView::create(ElsfkGamesScence::kCellSize);
      check->show(gh::ElsfkTetromino(falling.type, falling.colour));
      EXPECT_EQ(drawnCells(*check), previewed);
      EXPECT_EQ(falling.row, gh::elsfk::kSpawnRow - 1);
      EXPECT_GT(screen->boardView()->pieceCellsShown(), 0u);
    }
  }
}

}  // namespace

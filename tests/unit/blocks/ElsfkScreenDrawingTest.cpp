// The game screen draws nothing that cannot be seen.
#include "ScreenFixture.h"
#include "games/blocks/screens/ElsfkBoardView.h"
#include "kit/KeyLegend.h"

namespace {

using ScreenDrawing = ScreenFixture;

TEST_F(ScreenDrawing, GhostCellsUnderThePieceAreNotDrawn) {
  ElsfkGamesScence* game = start(gh::ElsfkMode::Classic);
  ASSERT_NE(game, nullptr);
  gh::ElsfkTetromino& piece = *game->board()->current();
  // No tetromino is more than four rows high, so five rows up the piece and its ghost share no
  // cell and both are drawn in full.
  piece.row = piece.landingRow + 5;
  game->boardView()->syncPiece();
  const long apart = picturesDrawn();
  piece.row = piece.landingRow;
  game->boardView()->syncPiece();
  // Here each of the four ghost cells lies under a cell of the piece, hence four pictures fewer.
  EXPECT_EQ(picturesDrawn(), apart - 4);
}

TEST_F(ScreenDrawing, TheSpeedUpNoticeIsHiddenOnceFaded) {
  ElsfkGamesScence* game = start(gh::ElsfkMode::Classic);
  ASSERT_NE(game, nullptr);
  for (int i = 0; i < 5; ++i) game->addNum(4);
  // Without this check, a notice that had not appeared at all would pass the test below.
  ASSERT_NE(visible("speedSprite"), nullptr);
  seconds(1.2f);
  EXPECT_EQ(visible("speedSprite"), nullptr);
}

TEST_F(ScreenDrawing, TheKeyLegendStaysUnderThePauseOpenedWhileItShows) {
  ElsfkGamesScence* game = start(gh::ElsfkMode::Level);
  ASSERT_NE(game, nullptr);
  gh::Node* legend = game->getChildByName(KeyLegend::kName);
  ASSERT_NE(legend, nullptr);
  key(gh::KeyCode::Back, true);
  key(gh::KeyCode::Back, false);
  ASSERT_NE(dialog(), nullptr);
  // The two orders can be compared because both nodes are children of the game screen.
  EXPECT_LT(legend->getLocalZOrder(), dialog()->getLocalZOrder());
}

}  // namespace

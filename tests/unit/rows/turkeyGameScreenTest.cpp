/*
 * Plays the game screen by touches and frames on prepared boards, then compares the board, the
 * shown score, the pictures and the stored props and jewels. A test hands its board to play(),
 * acts on it, and calls settle() before it reads a result that the falling blocks or a prop can
 * still change. Tests that loop over cases end the director after each one, so the next case opens
 * its own scene; the layer pointer must not be used after that.
 */
#include <algorithm>
#include <array>
#include <tuple>

#include "RowsScreenFixture.h"
#include "platform/Audio.h"
#include "platform/LabelAtlas.h"

namespace rows_test {
namespace {

namespace rk = keys::rows;
using Cells = std::vector<std::tuple<int, int, int, int>>;  // row, col, width, colour

// Sorting and leaving out the block ids makes two boards equal when the same shapes and colours
// lie in the same cells, whatever order the board keeps them in.
Cells cellsOf(const gh::turkeyBoard& board) {
  Cells cells;
  for (const gh::turkeyBlock& block : board.blocks())
    cells.emplace_back(block.row, block.col, block.width, block.colour);
  std::sort(cells.begin(), cells.end());
  return cells;
}

// The score is a LabelAtlas, which the fixture's text() does not read, as it looks for a ui::Text.
// The fallback text can never equal a number, so a missing label fails the comparison.
std::string shownScore() {
  auto* label = dynamic_cast<gh::LabelAtlas*>(
      UIUtils::seekNodeByName(gh::Director::getInstance().getRunningScene(), "score"));
  return label ? label->getString() : "<no score label>";
}

// Returns -1 when the engine is not the recorder, so that a missing recorder is not taken for a
// sound that was never played.
int timesPlayed(const std::string& path) {
  auto* audio = dynamic_cast<gh::RecordingAudio*>(&gh::Audio::engine());
  if (!audio) return -1;
  return static_cast<int>(std::count_if(audio->calls().begin(), audio->calls().end(),
                                        [&](const gh::AudioCall& call) { return call.path == path; }));
}

using GameScreenTest = RowsScreenTest;

TEST_F(GameScreenTest, AClearedRowScoresTheWidthOfEveryBlockItTakes) {
  const struct {
    const char* what;
    std::vector<Placed> blocks;
    int points;
  } cases[] = {
      {"eight one-cell blocks",
       {{0, 0, 1, 0},
        {0, 1, 1, 1},
        {0, 2, 1, 2},
        {0, 3, 1, 3},
        {0, 4, 1, 4},
        {0, 5, 1, 0},
        {0, 6, 1, 1},
        {1, 6, 1, 2}},
       8},
      // Five one-cell blocks, the lightning block itself and the two-wide block it destroys above it.
      {"a lightning block of width 3",
       {{0, 0, 3, 5}, {0, 3, 1, 0}, {0, 4, 1, 1}, {0, 5, 1, 2}, {0, 6, 1, 3}, {1, 6, 1, 4}, {1, 0, 2, 1}},
       10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    turkeyGameLayer* game = play(boardWith(c.blocks));
    ASSERT_NE(game, nullptr);
    // The block on top slides into the gap above the empty cell, falls in and fills row 0.
    drag(1, 6, 7);
    // The settle must be under way as soon as the finger lifts; otherwise settle() would find the
    // board at rest and return before the row clears.
    EXPECT_TRUE(game->board().busy());
    settle(*game);
    // The shown score counts up over time, so the wait grows with the points: 8 points get 0.5
    // seconds.
    wait(0.05f * static_cast<float>(c.points) + 0.1f);
    EXPECT_EQ(game->score(), c.points);
    EXPECT_EQ(shownScore(), std::to_string(c.points));
    expectPicturesMatchTheBoard(*game);
    gh::Director::getInstance().end();
  }
}

// The same finger path is tried from different starting points and under two popups. A slide must
// change the cells and start a settle; a refused one must do neither.
TEST_F(GameScreenTest, OnlyADragFromABlockWithNoPopupOpenSlidesIt) {
  const struct {
    const char* what;
    const char* opener;  // a button that opens a popup first, or none
    gh::Vec2 from;
    bool slides;
  } cases[] = {
      {"a press on the block", nullptr, {98, 310}, true},
      {"a press left of the grid", nullptr, {40, 310}, false},
      {"a press below the grid", nullptr, {100, 270}, false},
      {"the pause popup", "stop", {98, 310}, false},
      {"the gift panel", "get_jewel", {98, 310}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    turkeyGameLayer* game = play(boardWith({{0, 0, 1, 0}, {0, 5, 2, 1}}));
    ASSERT_NE(game, nullptr);
    const Cells before = cellsOf(game->board());
    if (c.opener) {
      press(c.opener);
      // Gives the popup time to open before the finger goes down.
      wait(0.5f);
    }
    touch(gh::TouchPhase::Began, c.from);
    // Steps of 25 are half a cell, so the finger skips no column on its way to x = 300.
    for (float x = c.from.x; x < 300; x += 25) touch(gh::TouchPhase::Moved, {x, c.from.y});
    touch(gh::TouchPhase::Ended, {300, c.from.y});
    screen::frames(1);
    EXPECT_EQ(cellsOf(game->board()) != before, c.slides);
    EXPECT_EQ(game->board().busy(), c.slides);
    gh::Director::getInstance().end();
  }
}

// The whole score is added at once, but levels are passed as the shown number climbs. With 500
// points it meets the aims 80, 180 and 435 and stops short of 570, so three passes are expected.
TEST_F(GameScreenTest, EachLevelIsPassedOnceWhenTheShownScoreMeetsItsAim) {
  turkeyGameLayer* game = play(boardWith({{0, 0, 1, 0}, {0, 1, 1, 1}}));
  ASSERT_NE(game, nullptr);
  game->addScore(0, 0, 250);
  game->addScore(0, 0, 250);
  struct Pass {
    int shown, level;
    std::string panel, aim;
  };
  std::vector<Pass> passes;
  std::string level = text("level");
  // Stops when the count is complete, or after 30 seconds of frames if it never gets there.
  for (int frame = 0; frame < 60 * 30 && shownScore() != "500"; ++frame) {
    screen::frames(1);
    // A pass is noticed by the change of the level text, so a panel that stays up for many frames
    // is still recorded once.
    if (text("level") == level) continue;
    level = text("level");
    const bool second = visible("pass_2");
    passes.push_back({std::stoi(shownScore()), std::stoi(level), second ? "pass_2" : "pass_1",
                      text(second ? "pass2_aim" : "pass_aim")});
    // The pass_2 panel is closed by its button; pass_1 gets no press here.
    if (second) press("pass2_close");
  }
  ASSERT_EQ(shownScore(), "500");
  const Pass expected[] = {{80, 2, "pass_2", "80"}, {180, 3, "pass_1", "180"}, {435, 4, "pass_2", "435"}};
  // The sizes must match before the loop, which indexes the expected list by the recorded passes.
  ASSERT_EQ(passes.size(), std::size(expected));
  for (size_t n = 0; n < passes.size(); ++n) {
    EXPECT_EQ(passes[n].shown, expected[n].shown) << n;
    EXPECT_EQ(passes[n].level, expected[n].level) << n;
    EXPECT_EQ(passes[n].panel, expected[n].panel) << n;
    EXPECT_EQ(passes[n].aim, expected[n].aim) << n;
  }
  EXPECT_EQ(text("aim"), "570");
  EXPECT_EQ(timesPlayed("turkeyBlock/music/guoguan.mp3"), 3);
}

// In the first case colours 0 and 2 both have four blocks and 0 goes; in the second, 1 and 3 tie
// at three and 1 goes. With no coloured block at all nothing is removed and no points are paid,
// yet the prop is still spent.
TEST_F(GameScreenTest, TheColourPropRemovesTheMostCommonColourTheLowestOnATie) {
  const struct {
    std::array<int, 5> counts;
    int removed;
  } cases[] = {{{4, 0, 4, 1, 0}, 0}, {{1, 3, 0, 3, 2}, 1}, {{0, 0, 0, 0, 2}, 4}, {{0, 0, 0, 0, 0}, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.removed);
    // One-cell blocks seven to a row, so no row is full before or after.
    std::vector<Placed> blocks;
    for (int colour = 0; colour < 5; ++colour)
      for (int n = 0; n < c.counts[colour]; ++n) {
        // The ninth block has index 8 and lands in row 1, column 1. Column 7 is never used here
        // and stays free for the lightning blocks.
        const int at = static_cast<int>(blocks.size());
        blocks.push_back({at / 7, at % 7, 1, colour});
      }
    // Two lightning blocks, which the count leaves out.
    blocks.push_back({0, 7, 1, 5});
    blocks.push_back({1, 7, 1, 5});
    store().setInt(rk::kColourProps, 1);
    turkeyGameLayer* game = play(boardWith(blocks));
    ASSERT_NE(game, nullptr);
    press("prop_2");
    settle(*game);
    // Six counters: the five colours and, at index 5, the lightning blocks.
    std::array<int, 6> left{};
    for (const gh::turkeyBlock& block : game->board().blocks()) ++left[block.colour];
    for (int colour = 0; colour < 5; ++colour)
      EXPECT_EQ(left[colour], colour == c.removed ? 0 : c.counts[colour]) << colour;
    EXPECT_EQ(left[5], 2);
    // The blocks are one cell wide, so the points equal the number removed.
    EXPECT_EQ(game->score(), c.counts[c.removed]);
    // The default of -1 tells a count stored as 0 from a key that is not there.
    EXPECT_EQ(store().getInt(rk::kColourProps, -1), 0);
    // With no prop left, the button shows its add mark in place of the number.
    EXPECT_TRUE(visible("prop2_add"));
    EXPECT_FALSE(visible("prop2_num"));
    expectPicturesMatchTheBoard(*game);
    gh::Director::getInstance().end();
  }
}

// The boards keep empty cells in row 0 after the break: columns 4 and 7 in the first case, 3 and 6
// in the second. No row can clear, so the cells show the break alone and the score must stay 0.
TEST_F(GameScreenTest, TheHammerBreaksTheWidestBlocksIntoOneCellBlocksOfTheirColour) {
  const struct {
    const char* what;
    std::vector<Placed> blocks;
    // Must be listed in sorted order, as cellsOf() returns its cells sorted.
    Cells after;
  } cases[] = {
      {"a 4-wide and a 2-wide block: only the 4-wide breaks",
       {{0, 0, 4, 2}, {0, 5, 2, 3}},
       {{0, 0, 1, 2}, {0, 1, 1, 2}, {0, 2, 1, 2}, {0, 3, 1, 2}, {0, 5, 2, 3}}},
      {"no 4-wide block: every block two cells wide or more breaks",
       {{0, 0, 3, 1}, {0, 4, 2, 4}, {0, 7, 1, 0}},
       {{0, 0, 1, 1}, {0, 1, 1, 1}, {0, 2, 1, 1}, {0, 4, 1, 4}, {0, 5, 1, 4}, {0, 7, 1, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    store().setInt(rk::kHammerProps, 2);
    turkeyGameLayer* game = play(boardWith(c.blocks));
    ASSERT_NE(game, nullptr);
    press("prop_3");
    // The prop has to be active right after the press, as settle() waits for it to end before the
    // cells are read.
    EXPECT_TRUE(game->board().propActive());
    settle(*game);
    EXPECT_EQ(cellsOf(game->board()), c.after);
    EXPECT_EQ(game->score(), 0);
    EXPECT_EQ(store().getInt(rk::kHammerProps, -1), 1);
    EXPECT_EQ(text("prop3_num"), "1");
    expectPicturesMatchTheBoard(*game);
    gh::Director::getInstance().end();
  }
}

// Every new row is one block in column 0, so column 0 grows by one a slide and no row ever fills;
// one more block elsewhere is slid to and fro to bring the new rows.
class TopRowTest : public RowsScreenTest {
 protected:
  // The fixture's own set-up comes first because it loads the real patterns; parsed before it,
  // these would not be the ones in use.
  void SetUp() override {
    RowsScreenTest::SetUp();
    std::string xml = "<levels>";
    for (size_t n = 0; n < gh::turkeyBoard::kPatternsNeeded; ++n)
      xml += "<level id='" + std::to_string(n) + "' role_id='0' row='0' col='0' exit_col='0' exit_row='0'/>";
    ASSERT_TRUE(gh::turkeyLevel::parseData(xml + "</levels>"));
  }
  // One slide that brings a new row: the loose block, or else the top of column 0, one column over.
  static void slideOnce(const gh::turkeyBoard& board) {
    // The loose block goes from column 4 to 1 and then back and forth between 1 and 2. It never
    // enters column 0, so row 0 never holds more than two filled cells.
    const auto& blocks = board.blocks();
    const auto loose =
        std::find_if(blocks.begin(), blocks.end(), [](const auto& block) { return block.col != 0; });
    if (loose != blocks.end()) {
      drag(loose->row, loose->col, loose->col == 1 ? 2 : 1);
      return;
    }
    // Reached when no block lies outside column 0, so the highest row found is the top of that
    // column. Moving that block over makes it the new loose one.
    int top = 0;
    for (const gh::turkeyBlock& block : blocks) top = std::max(top, block.row);
    drag(top, 0, 1);
  }
};

// Column 0 starts nine high, one short of the top row, and grows with the slides. Each of the
// first two reaches must bring an offer that lets the game go on; the third must go straight to
// the end panel.
TEST_F(TopRowTest, TheThirdReachOfTheTopRowEndsTheGameWithoutAnOffer) {
  std::vector<Placed> blocks{{0, 4, 1, 1}};
  for (int row = 0; row < 9; ++row) blocks.push_back({row, 0, 1, row % 5});
  store().setInt(rk::kJewels, 20);
  turkeyGameLayer* game = play(boardWith(blocks));
  ASSERT_NE(game, nullptr);
  // The first reach is taken with the advert, the second with 20 jewels.
  const char* answers[] = {"revive_shiping", "revive_use"};
  int offers = 0;
  // Forty slides are a limit against an endless loop; the third reach leaves it earlier.
  for (int slide = 0; slide < 40; ++slide) {
    slideOnce(game->board());
    settle(*game);
    // Gives the offer time to appear after the board has come to rest.
    wait(0.3f);
    if (!game->board().gameOver()) continue;
    if (offers == 2) break;
    ASSERT_TRUE(visible("revive")) << "reach " << offers + 1 << " after slide " << slide;
    ASSERT_LT(offers, 2);
    press(answers[offers++]);
    EXPECT_FALSE(game->board().gameOver());
    // The counter of revivals left goes from 2 to 1 with the first answer and to 0 with the
    // second.
    EXPECT_EQ(trukeyReviveNum, 2 - offers);
  }
  ASSERT_TRUE(game->board().gameOver()) << "the top row was reached only " << offers << " times";
  EXPECT_EQ(offers, 2);
  // The advert costs no jewels, so the 20 stored at the start are spent by the second answer
  // alone.
  EXPECT_EQ(store().getInt(rk::kJewels, -1), 0);
  // Looks at each frame for five seconds, since an offer that came and went would be missed by one
  // check at the end.
  for (int frame = 0; frame < 5 * 60; ++frame) {
    ASSERT_FALSE(visible("revive")) << "no third offer";
    screen::frames(1);
  }
  EXPECT_TRUE(visible("over"));
  EXPECT_TRUE(game->board().blocks().empty()) << "every row was eaten";
  expectPicturesMatchTheBoard(*game);
  // Rows eaten at the end of the game pay no points.
  EXPECT_EQ(text("over_score"), "0");
  EXPECT_EQ(text("over_aim"), "80");
}

TEST_F(GameScreenTest, AGameOverPaysOneJewelForEachHundredPoints) {
  // Part hundreds are dropped: 1234 points pay 12 jewels and 99 pay none.
  const struct { int score, jewels; } cases[] = {{1234, 12}, {99, 0}, {100, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.score);
    store().setInt(rk::kJewels, 5);
    // A full column reaches the top row as soon as its settle ends; the offer is turned down.
    std::vector<Placed> column;
    for (int row = 0; row < 10; ++row) column.push_back({row, 0, 1, row % 5});
    std::unique_ptr<gh::turkeyBoard> board = boardWith(column);
    // boardWith() starts no settle, so it is started by hand, before the board is moved into the
    // screen. Without it settle() would return at once and the full column would not end the game.
    board->setBusy(true);
    board->manageRoleAction();
    turkeyGameLayer* game = play(std::move(board));
    ASSERT_NE(game, nullptr);
    game->addScore(0, 0, c.score);
    settle(*game);
    wait(0.3f);
    press("revive_close");
    // The end panel comes up some time after the offer is refused.
    wait(4);
    ASSERT_TRUE(visible("over"));
    EXPECT_EQ(text("over_score"), std::to_string(c.score));
    EXPECT_EQ(text("over_jewel"), std::to_string(c.jewels));
    // The jewels are added to the 5 already held: 1234 points make 17.
    EXPECT_EQ(store().getInt(rk::kJewels, -1), 5 + c.jewels);
    gh::Director::getInstance().end();
  }
}

}  // namespace
}  // namespace rows_test

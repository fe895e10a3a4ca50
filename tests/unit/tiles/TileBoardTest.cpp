/*
 * Builds tile boards from short hand-written songs, plays them with touches and fixed ticks, and
 * checks tiles, score, phase and events in both variants. A board comes from create(), takes
 * touches even before start(), and scrolls by one step for each blockLayerMoveUpdate() while its
 * phase is Scrolling. What happened in between is read from takeEvents(), which hands over the
 * queue and empties it, so tests collect or discard events at chosen moments. Tiles have a lasting
 * id and a list index that shifts as tiles leave the board, and many checks depend on keeping the
 * two apart.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

#include "games/tiles/TileBoard.h"
#include "platform/Random.h"
#include "platform/SettingsStore.h"
#include "services/SharedKeys.h"
#include "support/TempDir.h"

using gh::BlockData;
using gh::BlockManage;
using gh::TileBoard;
using gh::TileEvent;
using gh::TileVariant;
using gh::Vec2;
using Kind = TileEvent::Kind;

namespace {
// A row is 240 high, which gives the 8.956 per tick of song 1: 240 * 0.018 / 0.48235294.
constexpr float R = TileBoard::kRow;
constexpr float C = TileBoard::kColumn;
constexpr int kSong = 1;  // 0.48235294 s per row

// normal(3) stands for three rows of one-row tiles, while longTile(3) is a single row of tiles,
// each three rows tall.
BlockData normal(int rows) { return {false, rows}; }
BlockData longTile(int rows) { return {true, rows}; }

class TileBoardTest : public ::testing::TestWithParam<TileVariant> {
 protected:
  // Puts the song in its slot, song 1 at index 0, and leaves the other songs empty. The table is a
  // member so that it outlives this call; a further build replaces it.
  std::unique_ptr<TileBoard> build(std::vector<BlockData> song, int index = kSong) {
    std::vector<std::vector<BlockData>> songs(BlockManage::kSongCount);
    songs[static_cast<size_t>(index - 1)] = std::move(song);
    table_.emplace(songs);
    return TileBoard::create(index, GetParam(), *table_, store, random);
  }
  static bool isBlack(const gh::Block& t) { return TileBoard::isSameColor(t.color, gh::kTileBlack); }
  // List index of the tile in column `column` of song row `row` (rows of one-row tiles only).
  static size_t indexOf(int row, int column) { return 1 + 4 * static_cast<size_t>(row - 2) + column; }
  // Gives -1 when the row has no black tile left, as after a tap has turned it grey. Index 0 is
  // the start tile and song rows begin at row 2, so row 3 takes indices 5 to 8.
  static int blackColumn(const TileBoard& board, int row) {
    for (int column = 0; column < 4; ++column) {
      if (isBlack(board.listTile(indexOf(row, column)))) return column;
    }
    return -1;
  }
  // Half a row above the tile's lower edge. On a tile taller than one row this is the middle of
  // its first row, not of the whole tile.
  static Vec2 centre(const gh::Block& t) { return {t.x + t.width / 2, t.y + R / 2}; }
  static int count(const std::vector<TileEvent>& events, Kind kind) {
    return static_cast<int>(
        std::count_if(events.begin(), events.end(), [&](auto& e) { return e.kind == kind; }));
  }
  // The pointer leads into the given vector, so callers keep the result of takeEvents() in a local
  // for as long as they use it.
  static const TileEvent* find(const std::vector<TileEvent>& events, Kind kind) {
    auto it = std::find_if(events.begin(), events.end(), [&](auto& e) { return e.kind == kind; });
    return it == events.end() ? nullptr : &*it;
  }

  // Must stay ahead of the store: members are built in this order and destroyed in reverse, so the
  // folder is there for as long as the store has its file in it.
  TempDir dir;
  gh::SettingsStore store{dir.file("settings.db")};
  gh::Random random{7};
  std::optional<BlockManage> table_;
};

// Runs each TileBoardTest case once per variant, with the variant's name in place of a number in
// the test's name.
INSTANTIATE_TEST_SUITE_P(Variants, TileBoardTest,
                         ::testing::Values(TileVariant::Circle, TileVariant::Skinned), [](const auto& info) {
                           return info.param == TileVariant::Circle ? "Circle" : "Skinned";
                         });

TEST_P(TileBoardTest, ConsecutiveRowsNeverShareTheBlackColumn) {
  for (long seed : {1L, 2L, 99L, 12345L}) {
    random.seed(seed);
    // Normal and long entries are mixed so that the rule is checked at the joins, including one
    // long tile straight after another, and not just within a run.
    auto board = build({normal(60), longTile(3), normal(60), longTile(2), longTile(4), normal(30)});
    int previous = 1;  // the begin button's column
    std::vector<int> columns;
    // Skips the start tile and steps by four, because a row of long tiles also takes four places
    // in the list, however tall it is.
    for (size_t k = 1; k < board->vecBlock().size(); k += 4) {
      int black = -1;
      for (int column = 0; column < 4; ++column) {
        if (isBlack(board->listTile(k + column))) black = column;
      }
      ASSERT_GE(black, 0) << "every row has one black tile";
      EXPECT_NE(black, previous) << "seed " << seed << " row starting at list index " << k;
      previous = black;
    }
  }
}

TEST_P(TileBoardTest, BuildsNormalLongAndNormalRows) {
  const bool circle = GetParam() == TileVariant::Circle;
  auto board = build({normal(3), longTile(2), normal(1)});
  ASSERT_TRUE(board);
  // Two rows lie below the song, then 3 + 2 + 1 song rows.
  EXPECT_FLOAT_EQ(board->totalHeight(), 8 * R);
  // The start tile, then five groups of four: three normal rows, one long and one normal. The long
  // group counts once although it is two rows tall.
  ASSERT_EQ(board->vecBlock().size(), 1u + 5 * 4);
  EXPECT_FLOAT_EQ(board->secondsPerRow(), 0.48235294f);
  EXPECT_EQ(store.getInt(keys::kLastSelectMusicIndex), kSong);

  const gh::Block& start = board->listTile(0);
  EXPECT_FLOAT_EQ(start.width, 540);
  EXPECT_FLOAT_EQ(start.height, circle ? R - 50 : R);
  EXPECT_EQ(start.opacity, 200);
  EXPECT_TRUE(TileBoard::isSameColor(start.color, circle ? gh::kStartTileCircle : gh::kStartTileSkinned));
  EXPECT_FLOAT_EQ(board->beginButtonPosition().x, circle ? C + 2 : C);
  EXPECT_FLOAT_EQ(board->beginButtonPosition().y, circle ? R + 2 : R);

  const float shift = circle ? 2 : 0;
  // The long tile starts at row 5 and covers rows 5 and 6, so the last normal row is row 7.
  const int rowOfGroup[] = {2, 3, 4, 5, 7};
  for (int group = 0; group < 5; ++group) {
    const bool isLong = group == 3;
    int blacks = 0;
    for (int column = 0; column < 4; ++column) {
      const gh::Block& t = board->listTile(1 + 4 * group + column);
      SCOPED_TRACE(testing::Message() << "row " << rowOfGroup[group] << " column " << column);
      EXPECT_EQ(t.isLong, isLong);
      EXPECT_FLOAT_EQ(t.height, isLong ? 2 * R : R);
      EXPECT_FLOAT_EQ(t.y, rowOfGroup[group] * R + (isLong ? 0 : shift));
      EXPECT_FLOAT_EQ(t.x, column * C + (isLong ? (circle ? 30 : 0) : shift));
      EXPECT_FLOAT_EQ(t.width, isLong ? (circle ? 108 : C) : (circle ? C - 1 : C));
      // White tiles are in the list and can be touched, but are not shown.
      EXPECT_EQ(t.visible, isBlack(t));
      if (isLong && !isBlack(t)) {
        EXPECT_EQ(t.opacity, 0);
      }
      blacks += isBlack(t);
    }
    EXPECT_EQ(blacks, 1);
  }
}

TEST_P(TileBoardTest, EmptySongAndSongsOutOfRange) {
  auto board = build({});
  ASSERT_TRUE(board);
  EXPECT_FLOAT_EQ(board->totalHeight(), 2 * R);
  EXPECT_EQ(board->vecBlock().size(), 1u);
  BlockManage empty({});
  // The song number is checked on its own, since song 20 is accepted below with the same empty
  // table. The extreme values matter because INT_MIN - 1 would overflow if the index were worked
  // out before the check.
  for (int song : {0, 21, INT_MIN, INT_MAX})
    EXPECT_FALSE(TileBoard::create(song, GetParam(), empty, store, random));
  EXPECT_TRUE(TileBoard::create(20, GetParam(), empty, store, random));
}

TEST_P(TileBoardTest, EntriesThatCannotBeBuiltAreLeftOut) {
  constexpr int kMax = TileBoard::kMaxSongRows;
  struct Case {
    std::vector<BlockData> song;
    int rows;  // song rows built
  };
  // An entry that does not fit is dropped whole, not shortened: the INT_MAX cases keep just the
  // one row before them. Zero and negative lengths are passed over and the entries after them
  // still count. In the last case kMax - 2 + 2 fills the board exactly, so the final row has no
  // room.
  const Case cases[] = {
      {{normal(1), longTile(INT_MAX)}, 1},
      {{normal(1), normal(INT_MAX)}, 1},
      {{longTile(0), longTile(-3), normal(-2), normal(1)}, 1},
      {{normal(kMax - 2), longTile(2), normal(1)}, kMax},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "song of " << c.rows << " rows");
    auto board = build(c.song);
    ASSERT_TRUE(board);
    EXPECT_FLOAT_EQ(board->totalHeight(), static_cast<float>(2 + c.rows) * R);
    // An upper bound only, because a long tile spans several rows with a single group of four.
    EXPECT_LE(board->vecBlock().size(), 1u + 4 * static_cast<size_t>(c.rows));
  }
}

TEST_P(TileBoardTest, FixedStepPerTickAndCompletionAtTotalHeightPlusHalfScreen) {
  auto board = build({});
  board->blockLayerMoveUpdate(0.5f);
  EXPECT_EQ(board->distance(), 0) << "nothing scrolls before the begin button";
  ASSERT_TRUE(board->start());
  // Both expected steps are a row's height times the tick's 0.018 over the seconds per row, about
  // 8.956. The float sums drift a little, hence the tolerance below.
  const double step = R * 0.018 / 0.48235294f;
  const double offsetStep = R / 0.48235294f * 0.018;
  int ticks = 0;
  while (board->phase() == TileBoard::Phase::Scrolling && ticks < 1000) {
    const float before = board->distance();
    const float offsetBefore = board->offset();
    board->blockLayerMoveUpdate(ticks % 2 ? 0.001f : 0.1f);  // the time passed does not matter
    ++ticks;
    EXPECT_NEAR(board->distance() - before, step, 1e-3);
    // The tick that completes the board is the one that takes the distance to the limit or past
    // it, so these bounds hold only while it still scrolls.
    if (board->phase() == TileBoard::Phase::Scrolling) {
      EXPECT_LT(board->distance(), 2 * R + 480);
      EXPECT_NEAR(offsetBefore - board->offset(), offsetStep, 1e-3);
    }
  }
  EXPECT_EQ(board->phase(), TileBoard::Phase::Complete);
  EXPECT_GE(board->distance(), 2 * R + 480);
  // The limit is 480 + 480 = 960, and 960 / 8.956 = 107.2, so the board completes on tick 108.
  EXPECT_EQ(ticks, static_cast<int>(std::ceil((2 * R + 480) / step)));
  EXPECT_EQ(count(board->takeEvents(), Kind::Completed), 1);
  board->blockLayerMoveUpdate(0.018f);
  EXPECT_TRUE(board->events().empty());
}

TEST_P(TileBoardTest, StarWindowsAreSkippedByABigStep) {
  struct Case {
    std::vector<BlockData> song;
    std::vector<int> stars;
  };
  // Song 1 moves 8.956 per tick: over 2 rows that is 1.87 % and jumps over [30, 31) and [60, 61).
  const Case cases[] = {{{}, {3}}, {{normal(10)}, {1, 2, 3}}};
  // On the empty song tick 16 reaches 29.9 % and tick 17 reaches 31.7 %, then ticks 32 and 33 give
  // 59.7 % and 61.6 %, so stars 1 and 2 are passed over. Ten more rows make a tick about 0.31 %,
  // too small to jump a window of 1 %. starsEarned() is 3 both times: it is the highest star, not
  // how many were announced.
  for (const Case& c : cases) {
    store.setInt(keys::kShields, 1);  // one shield: the first miss leaves the board invincible
    auto board = build(c.song);
    board->start();
    std::vector<int> stars;
    while (board->phase() == TileBoard::Phase::Scrolling) {
      board->blockLayerMoveUpdate(0.018f);
      for (const TileEvent& e : board->takeEvents()) {
        if (e.kind == Kind::StarEarned) stars.push_back(e.amount);
      }
    }
    EXPECT_EQ(stars, c.stars) << c.song.size() << " entries";
    EXPECT_EQ(board->starsEarned(), 3);
  }
}

TEST_P(TileBoardTest, NearMissesCountForTheBlackTileAcrossEachEdge) {
  auto board = build({normal(40)});
  const int rows = 12;  // rows 2-12 lie within the 49 tiles a touch looks at
  enum Edge { Left, Right, Above, Below };
  // Finds a white tile whose black neighbour lies across the edge; the touch is 20 inside it.
  auto setUp = [&](Edge edge) -> std::optional<std::pair<size_t, Vec2>> {
    // Starts at row 3 so that the white tile one row down, needed for the edge Above, is still a
    // song row.
    for (int row = 3; row < rows; ++row) {
      const int black = blackColumn(*board, row);
      if (black < 0) continue;  // tapped by an earlier case
      int column = black;
      int whiteRow = row;
      // The edge names the side on which the black tile lies, so the white one is on the opposite
      // side: a black tile to the left means a white tile at black + 1.
      if (edge == Left) column = black + 1;
      if (edge == Right) column = black - 1;
      if (edge == Above) whiteRow = row - 1;
      if (edge == Below) whiteRow = row + 1;
      if (column < 0 || column > 3 || whiteRow > rows) continue;
      const gh::Block& white = board->listTile(indexOf(whiteRow, column));
      if (isBlack(white)) continue;
      Vec2 p = centre(white);
      if (edge == Left) p.x = white.x + 20;
      if (edge == Right) p.x = white.x + white.width - 20;
      if (edge == Above) p.y = white.y + white.height - 20;
      if (edge == Below) p.y = white.y + 20;
      return std::make_pair(indexOf(row, black), p);
    }
    return std::nullopt;
  };
  int score = 0;
  for (Edge edge : {Left, Right, Above, Below}) {
    SCOPED_TRACE(testing::Message() << "edge " << edge);
    const auto found = setUp(edge);
    ASSERT_TRUE(found);
    // The id is looked up before the touch and used afterwards, as block() goes by id and
    // listTile() by place in the list.
    const int blackId = board->vecBlock()[found->first];
    // A one-row tile is finished by the touch itself, so touchBegan() returns false although it
    // scored; true means that a long tile is now held.
    EXPECT_FALSE(board->touchBegan(found->second));
    EXPECT_TRUE(TileBoard::isSameColor(board->block(blackId).color, gh::kTileGrey));
    EXPECT_EQ(board->score(), ++score);
    const auto events = board->takeEvents();
    const TileEvent* tapped = find(events, Kind::TileTapped);
    ASSERT_TRUE(tapped);
    EXPECT_EQ(tapped->tileId, blackId);
    EXPECT_TRUE(tapped->viaNearMiss);
    // Tiles can be tapped and scored before start(), and doing so does not start the scrolling.
    EXPECT_EQ(board->phase(), TileBoard::Phase::Waiting);
  }
  // Farther than the margin from every black tile: a wrong touch.
  const int black = blackColumn(*board, rows);
  ASSERT_GE(black, 0);
  // Two columns from the black tile there is a whole column in between, so it is out of reach
  // sideways: black in column 3 gives column 1. The centre is also far from the rows above and
  // below.
  const gh::Block& white = board->listTile(indexOf(rows, (black + 2) % 4));
  ASSERT_FALSE(isBlack(white));
  EXPECT_FALSE(board->touchBegan(centre(white)));
  const auto events = board->takeEvents();
  const TileEvent* failed = find(events, Kind::PlayFailed);
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->reason, TileEvent::FailReason::WrongTouch);
  EXPECT_EQ(failed->sound, "audio/touchFail.mp3");
  EXPECT_EQ(board->phase(), TileBoard::Phase::Failed);
  EXPECT_EQ(board->score(), score);
}

TEST_P(TileBoardTest, ShieldGreysTheWholeRowThenInvincibilityForgivesWrongTouches) {
  store.setInt(keys::kShields, 1);
  auto board = build({normal(10)});
  auto whiteOf = [&](int row) {
    return centre(board->listTile(indexOf(row, (blackColumn(*board, row) + 2) % 4)));
  };
  // Both ids are taken before the touch, because once the row is grey blackColumn() finds nothing
  // in it.
  const int blackId = board->vecBlock()[indexOf(3, blackColumn(*board, 3))];
  const int touchedId = board->vecBlock()[indexOf(3, (blackColumn(*board, 3) + 2) % 4)];

  EXPECT_FALSE(board->touchBegan(whiteOf(3)));
  EXPECT_EQ(board->score(), 1);
  EXPECT_TRUE(board->invincible());
  EXPECT_EQ(store.getInt(keys::kShields, -1), 0);
  EXPECT_FALSE(store.hasPendingChanges()) << "the shield count is flushed";
  auto events = board->takeEvents();
  const TileEvent* used = find(events, Kind::ShieldUsed);
  ASSERT_TRUE(used);
  EXPECT_EQ(used->amount, 0);
  // The event names the white tile that was touched, while the greyed row below also contains the
  // black one.
  EXPECT_EQ(used->tileId, touchedId);
  EXPECT_EQ(used->sound, "audio/hudun.mp3");
  const TileEvent* greyed = find(events, Kind::RowGreyed);
  ASSERT_TRUE(greyed);
  EXPECT_EQ(greyed->tiles.size(), 4u);
  EXPECT_NE(std::find(greyed->tiles.begin(), greyed->tiles.end(), blackId), greyed->tiles.end());
  for (int column = 0; column < 4; ++column) {
    const gh::Block& t = board->listTile(indexOf(3, column));
    EXPECT_TRUE(TileBoard::isSameColor(t.color, gh::kTileGrey));
    EXPECT_FALSE(t.visible);
  }

  // Uses a row not touched so far; row 3 has no black tile left to measure from.
  EXPECT_FALSE(board->touchBegan(whiteOf(5)));
  EXPECT_EQ(board->score(), 2) << "a wrong touch while invincible adds 1";
  EXPECT_EQ(count(board->takeEvents(), Kind::WrongTouchForgiven), 1);

  // The loop makes 179 calls that return true, and the 180th ends the invincibility. The counter
  // is then back at its full value for the next shield.
  for (int call = 1; call < TileBoard::kInvincibleCalls; ++call) ASSERT_TRUE(board->isWudiTime(1 / 60.0f));
  EXPECT_FALSE(board->isWudiTime(1 / 60.0f)) << "invincibility lasts 180 calls";
  EXPECT_FALSE(board->invincible());
  EXPECT_EQ(board->invincibleTicksLeft(), TileBoard::kInvincibleCalls);

  board->touchBegan(whiteOf(6));
  EXPECT_EQ(board->phase(), TileBoard::Phase::Failed) << "no shield left";
  EXPECT_EQ(board->score(), 2);
}

TEST_P(TileBoardTest, MissedTileUsesAShieldElseFailsAndTheBoardMovesBackUp) {
  for (int shields : {1, 0}) {
    SCOPED_TRACE(testing::Message() << shields << " shields");
    store.setInt(keys::kShields, shields);
    auto board = build({normal(6)});
    // Kept as an id because the tile is about to leave the list, while block() can still look it
    // up.
    const int firstBlack = board->vecBlock()[indexOf(2, blackColumn(*board, 2))];
    board->start();
    std::vector<TileEvent> events;
    // Ends in one of two ways: with a shield the miss is forgiven and scrolling goes on, without
    // one the phase leaves Scrolling. Events are gathered over the ticks since takeEvents()
    // empties the queue.
    while (board->phase() == TileBoard::Phase::Scrolling && !find(events, Kind::MissForgiven)) {
      board->blockLayerMoveUpdate(0.018f);
      for (TileEvent& e : board->takeEvents()) events.push_back(std::move(e));
    }
    // A tile counts as missed once its top edge, y + offset + one row, is more than 1 below the
    // screen's lower edge.
    EXPECT_LT(board->block(firstBlack).y + board->offset() + R, -1);
    bool inList = false;
    for (size_t k = 0; k < board->vecBlock().size(); ++k) inList |= board->vecBlock()[k] == firstBlack;
    EXPECT_FALSE(inList) << "a missed one-row tile leaves the list on that tick";
    if (shields == 1) {
      ASSERT_TRUE(find(events, Kind::MissForgiven));
      EXPECT_EQ(find(events, Kind::MissForgiven)->tileId, firstBlack);
      EXPECT_EQ(count(events, Kind::ShieldUsed), 1);
      EXPECT_EQ(find(events, Kind::ShieldUsed)->tileId, firstBlack);
      EXPECT_FALSE(board->block(firstBlack).visible);
      EXPECT_EQ(board->score(), 1);
      EXPECT_EQ(store.getInt(keys::kShields), 0);
      EXPECT_EQ(board->phase(), TileBoard::Phase::Scrolling);
    } else {
      const TileEvent* failed = find(events, Kind::PlayFailed);
      ASSERT_TRUE(failed);
      EXPECT_EQ(failed->reason, TileEvent::FailReason::MissedTile);
      EXPECT_EQ(failed->tileId, firstBlack);
      EXPECT_EQ(count(events, Kind::PlayFailed), 1);
      const float offset = board->offset();
      board->blockLayerMoveUpdate(0.018f);
      EXPECT_EQ(board->offset(), offset) << "no tick runs after a failure";
      // The offset falls as the board scrolls, so adding a row takes it one row back. This comes
      // before resume(), after which ticks move the board again even with no shield left.
      board->blockLayerMoveUp();
      EXPECT_FLOAT_EQ(board->offset(), offset + R);
      ASSERT_TRUE(board->resume());
      board->blockLayerMoveUpdate(0.018f);
      EXPECT_EQ(board->phase(), TileBoard::Phase::Scrolling) << "the revive continues the same board";
    }
  }
}

TEST_P(TileBoardTest, WindowCheckSkipsTheTileAfterEachRemoval) {
  auto board = build({normal(4)});
  // All four black tiles are tapped first, so rows can leave the screen without a miss ending the
  // play.
  for (int row = 2; row <= 5; ++row)
    board->touchBegan(centre(board->listTile(indexOf(row, blackColumn(*board, row)))));
  ASSERT_EQ(board->score(), 4);
  // Ids, because the list indices of these tiles shift with each removal.
  const std::vector<int> row2 = {board->vecBlock()[1], board->vecBlock()[2], board->vecBlock()[3],
                                 board->vecBlock()[4]};
  board->start();
  // Tick until row 2 has left: the start tile and row 2 then fill list indices 0-4.
  auto row2Gone = [&] { return board->block(row2[0]).y + board->offset() + R < -1; };
  while (!row2Gone()) board->blockLayerMoveUpdate(0.018f);
  board->blockLayerMoveUpdate(0.018f);  // the window check uses the offset from before the tick's move
  // That tick looked at the tiles then at indices 0-3; each removal let the next tile slip by.
  const bool circle = GetParam() == TileVariant::Circle;
  // With a, b, c, d for row 2, the skinned list starts at a, its start tile having left earlier.
  // Removing a at index 0 moves b there, and index 1 now holds c, so b and d stay. In the circle
  // list the start tile keeps index 0 and the same happens one place later.
  std::vector<int> front;
  for (size_t k = 0; k < 3; ++k) front.push_back(board->vecBlock()[k]);
  if (circle) {
    // The circle start tile (R - 50 tall) never leaves the list.
    EXPECT_EQ(front, (std::vector<int>{0, row2[1], row2[3]}));
  } else {
    EXPECT_EQ(front, (std::vector<int>{row2[1], row2[3], row2[3] + 1}));
  }
  // The first of these ticks removes b and lets d slip by in the same way; the second removes d.
  board->blockLayerMoveUpdate(0.018f);
  board->blockLayerMoveUpdate(0.018f);
  for (size_t k = 0; k < board->vecBlock().size(); ++k) {
    EXPECT_EQ(std::count(row2.begin(), row2.end(), board->vecBlock()[k]), 0)
        << "row 2 is gone two ticks later";
  }
}

TEST_P(TileBoardTest, LongTileBonus) {
  const bool circle = GetParam() == TileVariant::Circle;
  struct Case {
    int rows;
    int heldTicks;  // -1: until the hold is complete
    int bonus;
  };
  // Letting go at once gives 1 whatever the length, while a complete hold gives one point per row
  // of the tile.
  const Case cases[] = {{2, 0, 1}, {3, 0, 1}, {2, -1, 2}, {3, -1, 3}, {4, -1, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rows << " rows, " << c.heldTicks << " ticks");
    auto board = build({longTile(c.rows), normal(8)});
    const int id = board->vecBlock()[1 + blackColumn(*board, 2)];
    const gh::Block& t = board->block(id);
    ASSERT_TRUE(t.isLong);
    EXPECT_TRUE(board->touchBegan({t.x + 20, t.y + 50}));
    ASSERT_TRUE(board->holding());
    EXPECT_EQ(board->score(), 0) << "pressing a long tile scores nothing yet";
    EXPECT_EQ(t.opacity, 255);
    // The circle variant tracks the hold as a position, the skinned one as a height, so each is
    // checked by its own field.
    EXPECT_FLOAT_EQ(circle ? board->hold().fillY : board->hold().fillHeight, circle ? 110 : 60);
    board->start();
    // A count of 0 skips the loop, so the tile is released without any tick. For -1 the limit of
    // 1000 ticks keeps a hold that does not complete from running on.
    for (int tick = 0; c.heldTicks < 0 ? !board->hold().complete && tick < 1000 : tick < c.heldTicks;
         ++tick) {
      board->blockLayerMoveUpdate(0.018f);
      // The skinned hold is taken as full once the fill is as high as the tile.
      if (!circle && board->hold().fillHeight >= board->hold().height) break;
    }
    if (c.heldTicks < 0) {
      if (circle) {
        EXPECT_EQ(count(board->takeEvents(), Kind::HoldComplete), 1);
        EXPECT_FALSE(board->hold().partsVisible);
      } else {
        EXPECT_FALSE(board->hold().capVisible) << "the cap goes within 67.5 of the top";
      }
    }
    // Drops the events of the press and the hold, so the bonus found below comes from the release.
    board->takeEvents();
    board->touchEnded({t.x + 20, 300});
    EXPECT_FALSE(board->holding());
    EXPECT_EQ(board->score(), c.bonus);
    const auto events = board->takeEvents();
    const TileEvent* bonus = find(events, Kind::Bonus);
    ASSERT_TRUE(bonus);
    EXPECT_EQ(bonus->amount, c.bonus);
    EXPECT_EQ(bonus->anchor, circle ? TileEvent::Anchor::Board : TileEvent::Anchor::Fill);
    // The circle bonus is placed on the board, so the offset is taken off the touch's screen
    // height of 300; the skinned one is placed relative to the fill, 60 above its height.
    EXPECT_FLOAT_EQ(bonus->y, circle ? 300 - board->offset() + 90 : board->hold().fillHeight + 60);
    board->blockLayerMoveUpdate(0.018f);
    EXPECT_EQ(board->hold().partsOpacity, circle ? 100 : 255) << "a released circle long tile fades";
  }
}

// A suite of its own, so that its tests run for the circle variant only.
class CircleTileBoardTest : public TileBoardTest {};
INSTANTIATE_TEST_SUITE_P(Circle, CircleTileBoardTest, ::testing::Values(TileVariant::Circle));

TEST_P(CircleTileBoardTest, FillStartsLowerWhenTheLongTileIsReachedThroughTheMargin) {
  // Row 2 takes list indices 1 to 4, so the long tiles are at 5 to 8.
  auto board = build({normal(1), longTile(2)});
  int longColumn = -1;
  for (int column = 0; column < 4; ++column)
    longColumn = isBlack(board->listTile(5 + column)) ? column : longColumn;
  ASSERT_GE(longColumn, 0);
  // A white tile of row 2 right below the long tile, touched near its top edge.
  const gh::Block& white = board->listTile(indexOf(2, longColumn));
  // Holds because neighbouring rows do not share the black column.
  ASSERT_FALSE(isBlack(white));
  EXPECT_TRUE(board->touchBegan({white.x + white.width / 2, white.y + white.height - 10}));
  // Pressing a long tile directly starts the fill at 110, as in LongTileBonus; coming from the
  // white tile below starts it at 90.
  EXPECT_FLOAT_EQ(board->hold().fillY, 90);
  board->touchEnded({0, 0});
  // Released without a tick in between, so it earns the same single point as the shortest hold.
  EXPECT_EQ(board->score(), 1);
}

}  // namespace

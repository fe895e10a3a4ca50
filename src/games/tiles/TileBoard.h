#pragma once
#include <memory>
#include <vector>

#include "games/tiles/Block.h"
#include "games/tiles/BlockManage.h"
#include "games/tiles/LongHold.h"
#include "games/tiles/TileEvent.h"
#include "games/tiles/TileList.h"
#include "games/tiles/TileTypes.h"

namespace gh {

class Random;
class SettingsStore;

// The rules of the tile game's board: the rows of one song, the per-tick scrolling, touches with
// their hit areas and near misses, long-tile holds, the shield, invincibility, progress and stars.
//
// Every tile ever made is kept in blocks() (its id is its index there) and stays on the board;
// vecBlock() is the ordered list of the tiles still in play, four per row in column order after
// the start tile, so the tile at list index k has its neighbours at k - 1, k + 1, k - 4 and k + 4.
// Touch points are screen points; the board converts them with its offset. What the screen must
// show or play is collected as events (takeEvents()).
class TileBoard {
 public:
  static constexpr float kWidth = kDesignWidth;
  static constexpr float kHeight = kDesignHeight;
  static constexpr float kRow = kHeight / 4;
  static constexpr float kColumn = kWidth / 4;
  static constexpr double kTickSeconds = 0.018;
  static constexpr int kTouchScan = 49;
  static constexpr float kNearMissMargin = 40;
  static constexpr int kInvincibleCalls = 180;
  static constexpr int kMaxSongRows = 20000;

  enum class Phase { Waiting, Scrolling, Paused, Failed, Complete };

  // Builds the board of song 1-20 at once (start tile, begin button, the song's rows) and records
  // the song as the last one chosen. Nothing for a song outside 1-20.
  static std::unique_ptr<TileBoard> create(int song, TileVariant variant, const BlockManage& songs,
                                           SettingsStore& settings, Random& random);

  // The begin button was released: scrolling starts.
  bool start();
  // Back key or a dialog: nothing scrolls and touches are ignored until resume().
  void pause();
  // After the countdown of a pause or a revive. Invincibility does not tick by itself: a screen
  // that stopped isWudiTime must schedule it again while invincible() holds.
  bool resume();

  // One tick of play (scheduled every 0.018 s); the step is fixed and does not depend on dt.
  void blockLayerMoveUpdate(float dt);
  // A touch began at a screen point; true when it is to be followed to its end (a long press).
  bool touchBegan(Vec2 screenPoint);
  // The end of a touch for which touchBegan answered true: the hold ends and pays its bonus.
  void touchEnded(Vec2 screenPoint);
  // The near-miss rule for non-black tile t at list index k touched at board point p: the list
  // index of a black neighbour across an edge within the margin, or 0.
  int faultRate(const Block& t, Vec2 p, int k) const;
  // The invincibility countdown, one call per 1/60 s; false (and invincibility over) on the call
  // that ends it or when not invincible.
  bool isWudiTime(float dt);
  void visibleStart(float stars);
  // The board moves back up by one row after a missed tile (the screen animates it over 0.5 s).
  void blockLayerMoveUp();
  // Removes the first occurrence of the tile from the list; it stays on the board.
  bool moveDownAndCleanUp(int tileId) { return vecBlock_.removeFirst(tileId); }
  // The screens empty the list when the player leaves the game.
  void clearTileList() { vecBlock_.clear(); }

  static bool isSameColor(Color3B a, Color3B b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

  std::vector<TileEvent> takeEvents();
  const std::vector<TileEvent>& events() const { return events_; }

  const std::vector<Block>& blocks() const { return blocks_; }
  const Block& block(int id) const { return blocks_[static_cast<size_t>(id)]; }
  const TileList& vecBlock() const { return vecBlock_; }
  const Block& listTile(size_t index) const { return block(vecBlock_[index]); }

  TileVariant variant() const { return variant_; }
  Phase phase() const { return phase_; }
  int songIndex() const { return songIndex_; }
  int score() const { return score_; }
  int lastBlackColumn() const { return lastBlackColumn_; }
  float secondsPerRow() const { return secondsPerRow_; }
  float distance() const { return distance_; }
  float totalHeight() const { return totalHeight_; }
  float progressPercent() const { return progressPercent_; }
  int starsEarned() const { return starsEarned_; }
  bool holding() const { return holding_; }
  const LongHold& hold() const { return hold_; }
  bool invincible() const { return invincible_; }
  int invincibleTicksLeft() const { return invincibleTicksLeft_; }
  float offset() const { return offset_; }
  Vec2 beginButtonPosition() const { return beginButton_; }
  float beginButtonScale() const { return variant_ == TileVariant::Circle ? 1.0f : 0.75f; }

 private:
  TileBoard(int song, TileVariant variant, const BlockManage::Record& record, SettingsStore& settings,
            Random& random);

  void initMusicInfo();
  void addStartBlock();
  void addFNormalBlock(int row);
  void addMusicBlock(int firstRow);
  int addNormalBlock(int row);
  int addLongBlock(int rows, int row);
  int chooseBlackColumn();
  void append(const Block& tile);

  void checkWindow();
  bool missTile(int id);
  void updateHold();
  void updateCircleHold();
  void updateSkinnedHold();
  void updateProgress();

  bool inHitArea(const Block& t, Vec2 p) const;
  bool tap(int id, Vec2 p, bool viaNearMiss);
  void pressLong(int id, Vec2 p, bool viaNearMiss);
  void wrongTouch(int id);
  void greyRow(float y);
  // Takes a shield to forgive the tile FORGIVEN_ID and makes the player invincible for a moment;
  // false when none is left.
  bool useShield(int forgivenId);
  void fail(TileEvent::FailReason reason, int id);
  int shields() const;
  bool isBlack(const Block& t) const { return isSameColor(t.color, kTileBlack); }
  TileEvent& report(TileEvent::Kind kind, int tileId = -1);
  double scrollPerTick() const;

  SettingsStore& settings_;
  Random& random_;
  BlockManage::Record record_;
  TileVariant variant_;
  Phase phase_ = Phase::Waiting;

  std::vector<Block> blocks_;
  TileList vecBlock_;
  std::vector<TileEvent> events_;

  int score_ = 0;
  int songIndex_;
  int lastBlackColumn_ = 1;
  float secondsPerRow_ = 0.2125f;
  float distance_ = 0;
  float totalHeight_ = 0;
  float progressPercent_ = 0;
  int starsEarned_ = 0;
  bool holding_ = false;
  LongHold hold_;
  bool invincible_ = false;
  int invincibleTicksLeft_ = kInvincibleCalls;
  float offset_ = 0;
  Vec2 beginButton_;
};

}  // namespace gh

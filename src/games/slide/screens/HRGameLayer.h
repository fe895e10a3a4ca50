#pragma once
#include <array>
#include <memory>
#include <vector>

#include "games/slide/HRPuzzle.h"
#include "games/slide/screens/HRAutoPlayer.h"
#include "games/slide/screens/HRGridItem.h"
#include "kit/AutoPlay.h"
#include "platform/LabelAtlas.h"
#include "platform/Layer.h"
#include "platform/Sprite.h"

// The puzzle itself: the board with its tiles, the clock, the best time, the steps and the back
// button. It stands at (kBoardX, kBoardY) on the screen; every position below is relative to it.
// Tiles slide to their new cells; while they slide, and once the level is solved, the board takes
// no swipe and no arrow key.
class HRGameLayer : public gh::Layer {
 public:
  static constexpr const char* kName = "HRGameLayer";
  static constexpr const char* kClockName = "HRClock";
  static constexpr const char* kBestTimeName = "HRBestTime";
  static constexpr const char* kStepsName = "HRSteps";
  static constexpr const char* kBackName = "HRBack";
  static constexpr float kBoardX = 25;
  static constexpr float kBoardY = 220;
  static constexpr float kSlideSeconds = 0.12f;
  static constexpr float kWinDelay = 1.0f;
  static constexpr int kWideClockSeconds = 100;

  static gh::Ptr<HRGameLayer> create();
  ~HRGameLayer() override;

  void onEnter() override;
  void onExit() override;

  // Reads line LEVEL of the current size's level file into the tiles; false when it cannot be read.
  bool createGrid(int level);
  bool hadOver() const { return puzzle_ && puzzle_->grid().hadOver(); }
  void checkOut();
  void updataTime();
  void udMintime();
  void gameOver();

  // For the player: the model, and whether the board takes a swipe now.
  const gh::HRPuzzle* puzzle() const { return puzzle_.get(); }
  bool takesSwipes() const;
  int handledSwipes() const { return handledSwipes_; }
  gh::Vec2 cellCentre(gh::HRCell cell) const;

 private:
  bool init();
  void buildBoard();
  void buildLabels();
  void addBacking(const char* backing, const char* caption, gh::Vec2 at, gh::Vec2 centre);
  void buildClock(gh::Vec2 at);
  void buildBestTime(gh::Vec2 at);
  void buildSteps(gh::Vec2 at);
  void buildBackButton(gh::Vec2 at);
  void listenForTouches();
  void listenForArrowKeys();
  void slideByKey(gh::HRSlide slide);
  void applyMove(const gh::HRMoveReport& report);
  void slideTiles(const std::vector<gh::HRTileMove>& moves);
  void placeTiles();
  void solved();

  int n_ = 0;
  float side_ = 0;
  float cell_ = 0;
  int level_ = 0;
  int bestTime_ = 0;
  std::unique_ptr<gh::HRPuzzle> puzzle_;
  std::vector<HRGridItem*> items_;  // by the number they show
  gh::LabelAtlas* clock_ = nullptr;
  gh::Sprite* clockUnit_ = nullptr;
  gh::LabelAtlas* bestLabel_ = nullptr;
  gh::LabelAtlas* stepsLabel_ = nullptr;
  bool sliding_ = false;
  int handledSwipes_ = 0;
  HRAutoPlayer player_{*this};
};

// The puzzle layer of the open game screen; null when none is open.
extern HRGameLayer* HrGameLayer;

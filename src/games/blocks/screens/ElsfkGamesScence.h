#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "games/blocks/ElsfkBackgroundBoard.h"
#include "games/blocks/ElsfkDefine.h"
#include "games/blocks/ElsfkGlobals.h"
#include "kit/AutoPlay.h"
#include "platform/KeyCode.h"
#include "platform/Layer.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Widget.h"

// Forward declarations are enough because the header uses these classes only through pointers,
// references and smart pointers.
class ElsfkAutoPlayer;
class ElsfkBoardView;
class ElsfkDialog;
class ElsfkPreviewView;

// The one game screen of the falling-block game, in the mode of selectGameType: the board and its
// views, the controls, scoring and speed, the rules that end a game in each mode, and the dialogs
// and result screens those rules open.
class ElsfkGamesScence : public gh::Layer {
 public:
  static constexpr const char* kName = "ElsfkGamesScence";
  static constexpr int kCellSize = 20;
  static constexpr const char* kPauseName = "ElsfkPauseDialog";
  static constexpr float kFrameWidth = 418.0f;
  static constexpr float kFrameHeight = 839.0f;
  static constexpr float kFastDrop = 0.005f;
  static constexpr float kMoveRepeat = 0.1f;
  static constexpr float kHoldBeforeRepeat = 0.15f;
  // The desktop keys, as the rules and the first game's page list them, and as the plate beside
  // the well shows them at the start.
  static constexpr const char* kKeys = "键盘：← → 移动　↓ 加速　P 暂停\n空格 直接落下　↑ 或 X 旋转";
  static constexpr const char* kKeyLines = "键盘\n← → 移动\n↓ 加速\n空格 直接落下\n↑ 或 X 旋转\nP 暂停";

  // Takes no mode argument: the hall and the level map write ElsfkGlobals::selectGameType first.
  // Both also test the result for null and stay on their own screen in that case.
  static gh::Ptr<gh::Scene> createScene();
  static gh::Ptr<ElsfkGamesScence> create();
  ElsfkGamesScence();
  // Needs its body where ElsfkAutoPlayer is a complete type, because player_ is a unique_ptr to a
  // class that is only declared here.
  ~ElsfkGamesScence() override;

  void onEnter() override;
  void onExit() override;
  void update(float dt) override;

  // Board callbacks.
  void onAddScore(int count);
  void onNextBlock(const std::array<int, 3>& types);
  void showNextPiece(const std::array<int, 3>& types);
  void onGameOver();

  void addNum(int count);
  // The speed level for SCORE; writes the table's interval to the board (nothing for 0 or less).
  int addSpeed(int score);
  // Static, like getLoading(), so it works without a running game and cannot depend on the fields
  // of one.
  static bool levelType(int level);
  bool setStepNum();
  static int getLoading(int stage);
  void isVictory();
  void gameOverNode(int outcome);
  void setCunDanData();
  // Clears the process-wide flags; every way out calls it.
  static void reset();

  // What the autoplay player and the scenarios read.
  gh::ElsfkBackgroundBoard* board() const { return board_.get(); }
  // Null until the view has been set. The pointer carries no ownership, so callers must not keep
  // it beyond the life of the layer.
  ElsfkBoardView* boardView() const { return boardView_; }
  gh::ElsfkMode mode() const { return mode_; }
  bool acceptsInput() const;
  int score() const { return score_; }
  int stepsLeft() const { return stepsLeft_; }
  int timeLeft() const { return timeLeft_; }
  float currentInterval() const { return currentInterval_; }
  float normalInterval() const { return normalInterval_; }
  int spawnCount() const { return spawns_; }
  // Answers from the level data held in info_ and does not look the level up again.
  bool levelRowsKind() const { return info_.rowsKind; }

 private:
  // Neither side is 0, the value heldDirection_ starts with, so a fresh layer matches no
  // direction.
  static constexpr int kLeft = 1;
  static constexpr int kRight = 2;

  bool init();
  bool setUp();
  bool loadLayout();
  bool setUpLevelMode();
  void placeStarMarkers();
  void setUpEndgame();
  void readSavedRun();
  void setUpStage();
  void setUpClassic();
  bool setUpBoard();
  void bindControls();
  void listenForKeys();
  void startGame();

  // These helpers find layout nodes by name at run time. Renaming a node in the layout file
  // therefore breaks the link without a compile error.
  gh::Node* seek(const std::string& name) const;
  void setText(const std::string& name, const std::string& text);
  void setNumber(const std::string& name, long long value);
  void showNode(const std::string& name, bool visible);
  void setPicture(const std::string& name, const std::string& picture);
  bool hasDialog() const;

  // Controls.
  void rotation();
  void hardDrop();
  void showKeysAndFirstPlay();
  void addKeysToRules(gh::Node* panel);
  void pressDown();
  void releaseDown();
  void pressMove(int direction);
  void releaseMove();
  void moveHeld(int direction);
  void blockMoveLeftRight(float elapsed);
  void onKey(gh::KeyCode key, bool pressed);

  // Frame driving.
  void applyBoardEvents();
  void tickTimers(float dt);
  void updataTime();
  void updataMandaTime();

  // Mode rules.
  void levelGameOver();
  void endgameTimeOut();
  void decideEndgame();
  void stageTimeOut();
  int timeOutBonus() const;
  // The classic best ("history_max_point", 1 when never written), read as a bounded number.
  static int bestClassicScore();
  void classicResult();
  void setStartVi(int score);
  void setProgressBar(int value);
  int starsFor(int score) const;

  // Undo.
  void backStepF();
  void undoLanding();
  void refreshUndoButton();
  void setUndoEnabled(bool enabled);

  // Dialogs and results.
  gh::Ptr<ElsfkDialog> openDialog(const std::string& layout, float scale, int z);
  void back();
  void openUndoOffer();
  void openReward(std::function<void()> onContinue);
  void openStepOffer();
  void reviveLayer();
  void bindRulesPanel(const std::string& panel, const std::string& prefix);
  void ruleClickBack();
  void closeRules();
  void music(bool on);
  void showMusicState();
  static void addSwitchParts(gh::Node& toggle);
  void SpeedNoice();
  void playAimBadge();
  void bonusTime();
  void playSchedule();
  void NumUpdateF();
  int gameOverStart(int score, ElsfkDialog& dialog);
  void gameOverSucc();
  void keepLevelStars(int stars);
  void gameOverFail();
  void extraTime(int bonus);

  // Ways out.
  void leave();
  void newGame();
  void restartInPlace();
  void toHall();
  void toHallScene();
  void toLevelMap();
  void pauseAll();
  void resumeAll();

  // A reference must be bound in the constructor's initialiser list and cannot be pointed
  // elsewhere later.
  gh::ElsfkGlobals& globals_;
  // Has no default here, so the constructor must set it. It is a copy: a later write to
  // selectGameType does not change it.
  gh::ElsfkMode mode_;
  // Members are destroyed in reverse order, so player_, declared further down, goes before the
  // board. Nodes still attached to the Layer base outlive both.
  std::unique_ptr<gh::ElsfkBackgroundBoard> board_;
  // Plain pointers hold no reference of their own. A node that is removed and freed elsewhere
  // leaves its pointer dangling unless it is cleared.
  ElsfkBoardView* boardView_ = nullptr;
  ElsfkPreviewView* previewView_ = nullptr;
  gh::Node* layout_ = nullptr;
  gh::ui::Widget* undoButton_ = nullptr;
  gh::ui::Button* musicToggle_ = nullptr;
  std::string rulesPanelName_;
  gh::Vec2 aimBadgeStart_;
  std::unique_ptr<ElsfkAutoPlayer> player_;

  int score_ = 0;
  int clearedRows_ = 0;
  float currentInterval_ = 1.0f;
  float normalInterval_ = 1.0f;
  int level_ = 0;
  // The braces initialise the data, so it can be read even before a level has been loaded into it.
  gh::ElsfkDefine::LevelInfo info_{};
  int stepsLeft_ = 0;
  bool stepsUsedOnce_ = false;
  int stepOffers_ = 0;
  int timeLeft_ = 0;
  int countdown_ = 30;
  bool countdownStage_ = false;
  bool gameEnded_ = false;
  int heldDirection_ = 0;
  float heldTime_ = 0;
  int bonusSteps_ = 0;
  int bonusShown_ = 0;
  int savedScore_ = 0;
  int shownPoints_ = 0;  // "NowP" of the timed and classic modes
  int shownSpeed_ = 1;
  bool downHeld_ = false;
  bool clockRunning_ = false;
  bool mandaClockRunning_ = false;
  float clockAccumulator_ = 0;
  float mandaAccumulator_ = 0;
  float moveAccumulator_ = 0;
  bool speedNoticeRunning_ = false;
  bool rulesOpen_ = false;
  bool openRulesOnStart_ = false;
  bool leaving_ = false;
  int spawns_ = 0;
};

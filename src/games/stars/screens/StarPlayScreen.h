#pragma once
#include <optional>
#include <string>
#include <vector>

#include "games/stars/StarBoard.h"
#include "games/stars/screens/StarBoardView.h"
#include "games/stars/screens/StarSound.h"
#include "kit/AutoPlay.h"
#include "platform/Label.h"
#include "platform/LabelAtlas.h"
#include "platform/Layer.h"
#include "platform/Touch.h"

// What the endless game and the level game share: the board and its sprites, the back button, the
// score and the message line, the handling of taps and of the back key, the pops and praise, and a
// player that taps for autoplay.
//
// A tap that comes while stars are still sliding is held (one at most) and handled as soon as they
// rest, on the star it landed on; taps during the end of a level are ignored.
class StarPlayScreen : public gh::Layer, public AutoPlayer {
 public:
  static constexpr int kPauseZ = 5;
  static constexpr int kPauseTag = 1008;
  static constexpr int kScoreTag = 255;
  static constexpr int kLevelTag = 256;
  static constexpr int kMessageTag = 258;
  static constexpr int kDialogZ = 10;

  void onEnter() override;
  void onExit() override;
  void update(float dt) override;
  void chooseInputs(std::vector<AutoPlayInput>& inputs) override;

  const gh::StarBoard& board() const { return board_; }
  // The end flag: the level's outcome is on screen and the back key is ignored.
  bool isEnded() const { return endFlag_; }

 protected:
  StarPlayScreen(gh::StarRule rule);

  bool initPlayScreen(const std::string& name, int whichPicture);
  void addBackground(const std::string& picture);
  void addBackButton();
  gh::Node* addPicture(const std::string& picture, gh::Vec2 at, float scale = 0.75f, int z = 0);
  gh::LabelAtlas* addDigits(const std::string& name, const std::string& sheet, int w, int h, gh::Vec2 at,
                            float scale, long long value, int tag = gh::Node::kInvalidTag);
  void addMessageLine(gh::Vec2 at);
  void setMessage(const std::string& text);
  void showScore(int grade);

  // A tap on the board; HIT is the star under POINT, if any.
  virtual void onBoardTap(gh::Vec2 point, const gh::Star* hit) = 0;
  // Whether taps reach the board now (the colour menu, the end of a level and the like say no).
  virtual bool acceptsTaps() const { return !inEndSequence(); }
  // The pause screen opens over the game: save what the mode keeps first.
  virtual void retentionData() = 0;
  virtual bool backKeyUsedUp() { return false; }
  // The autoplay player's next board tap, when the board is at rest and taps are taken.
  virtual std::optional<gh::Vec2> chooseBoardTap() = 0;
  // The buttons the player presses when they are on screen, first found first.
  virtual std::vector<std::string> playerButtons() const = 0;

  // Pops and praise of a removal of N stars (when sound effects are on).
  void clickDelect(int n);
  void addEffect(int n);
  void backClick();
  void removeBoardGroup(const gh::StarTapReport& report);
  void setEnded() { endFlag_ = true; }
  // From the last removal of a level on: taps are ignored and the pause stays shut.
  void beginEndSequence() { endSequence_ = true; }
  bool inEndSequence() const { return endSequence_ || endFlag_; }
  bool isPauseOpen() const { return pauseOpen_; }
  static gh::Vec2 cellCentre(int column, int row);
  static std::string format(const char* pattern, int a, int b);

  gh::StarBoard board_;
  StarBoardView view_;
  StarSound sound_;
  gh::LabelAtlas* scoreLabel_ = nullptr;
  gh::Label* messageLabel_ = nullptr;

 private:
  void listenForTouches();
  void listenForBackKey();
  void onTouchBegan(gh::Vec2 point);
  void holdGame(bool held);
  void playEffectMusic();
  bool pressVisibleButton(std::vector<AutoPlayInput>& inputs);

  bool pauseOpen_ = false;
  bool endFlag_ = false;
  bool endSequence_ = false;
  // A tap that came while stars were sliding: its point and the cell of the star it hit.
  struct HeldTap {
    gh::Vec2 point;
    int column = -1;
    int row = -1;
  };
  std::optional<HeldTap> heldTap_;
  int popGroup_ = 0;
  int popTicks_ = 0;
  std::optional<gh::Vec2> pendingRelease_;
};

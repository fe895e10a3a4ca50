#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "games/rows/screens/turkeyAutoPlayer.h"
#include "games/rows/turkeyBoard.h"
#include "kit/AutoPlay.h"
#include "platform/Layer.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"

namespace gh {
class LabelAtlas;
class Touch;
}  // namespace gh

// Revives left in the running game; every new game screen starts with 2.
extern int trukeyReviveNum;

// The row-sliding game screen: it mirrors the board with pictures, turns drags into slides, times
// the settle's waits, and adds the score, the level aims, the three props, the gift, the revive and
// the end of the game.
class turkeyGameLayer : public gh::Layer, public AutoPlayer {
 public:
  static constexpr const char* kName = "turkeyGameLayer";
  static constexpr const char* kLayoutFile = "turkeyBlock/game/gameNode.csb";
  static constexpr int kRevivesPerGame = 2;
  static constexpr int kReviveJewels = 20;
  static constexpr int kFlash = 1, kColour = 2, kHammer = 3;

  // Null when the game's files are not loaded whole.
  static gh::Ptr<gh::Scene> createScene();
  static gh::Ptr<turkeyGameLayer> create();
  // A game on a board set up beforehand (its blocks placed, its settle started or not).
  static gh::Ptr<turkeyGameLayer> create(std::unique_ptr<gh::turkeyBoard> board);

  // The aim of a level: the running score at which it is passed.
  static int getTurkeyScoreByLevel(int level);

  void onEnter() override;
  void onExit() override;
  void update(float dt) override;
  void chooseInputs(std::vector<AutoPlayInput>& inputs) override;

  void addScore(int row, int col, int width);
  void updataTime();
  void removeAddupTipsByTag(int combo);
  void touchActionByRow(int row);
  void flashProp();
  void colorProp();
  void hammerProp();
  void propUnenough(int prop);
  void jewelLayer();
  void revive();
  void reviveGame();
  void gameOver();
  void gameOverAction();

  const gh::turkeyBoard& board() const { return *board_; }
  int score() const { return score_; }

 private:
  struct BrokenBlock {
    int row, col, width, colour;
  };

  bool init(std::unique_ptr<gh::turkeyBoard> board);
  void buildBoardNodes();
  void bindWidgets();
  void listenForTouches();
  void listenForBackKey();
  bool onTouchBegan(gh::Touch* touch);
  void onTouchMoved(gh::Touch* touch);
  void onTouchEnded();

  void processEvents();
  void addBlockSprite(const gh::turkeyEvent& event, bool fadeIn);
  void moveBlockSprite(const gh::turkeyEvent& event, float seconds);
  void clearBlockSprite(const gh::turkeyEvent& event);
  void flashBlockSprite(const gh::turkeyEvent& event);
  void addFlashEffect(gh::Sprite* sprite, int width);
  gh::Sprite* spriteOf(int blockId) const;
  gh::Ptr<gh::Sprite> takeSprite(int blockId);
  std::string blockPicture(int type, int colour) const;

  void usePropButton(int prop);
  bool propCanStart() const;
  void startProp();
  void endProp();
  void showPropCount(int prop);
  void selectFlashBlock(int blockId);
  void removeSelectColor();
  void hammerChangeBlock();
  void removeArr();
  void showTexts();
  void openPassPopup(int aim);
  bool popupOpen() const;

  std::unique_ptr<gh::turkeyBoard> board_;
  std::map<int, gh::Sprite*> sprites_;
  gh::Node* layout_ = nullptr;
  gh::Node* giftNode_ = nullptr;
  gh::Sprite* light_ = nullptr;
  gh::Sprite* shadow_ = nullptr;
  gh::Sprite* toothUp_ = nullptr;
  gh::Sprite* toothDown_ = nullptr;
  gh::LabelAtlas* scoreLabel_ = nullptr;
  int skin_ = 0;
  int score_ = 0;
  int shownScore_ = 0;
  int level_ = 1;
  int shownJewels_ = 0;
  std::array<int, 3> props_{};
  std::vector<BrokenBlock> broken_;
  int eatRow_ = gh::turkeyBoard::kTopRow;
  double settleTime_ = 0;
  turkeyAutoPlayer autoPlayer_;
};

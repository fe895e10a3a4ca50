#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "games/tiles/TileBoard.h"
#include "kit/AutoPlay.h"
#include "platform/KeyCode.h"
#include "platform/LabelAtlas.h"
#include "platform/Layer.h"
#include "platform/LayerColor.h"
#include "platform/ProgressTimer.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/ui/Button.h"

// What the two tile game screens share: the board mirrored with nodes (only the rows on screen),
// the fixed tick driven from the frame update, touches and desktop keys, the countdown, failure,
// revive offers, the result and what is saved. GameLayer (circle look) and GameLayer_New (skins)
// add their tile pictures and long-tile holds.
class TileGameLayer : public gh::Layer, public AutoPlayer {
 public:
  static constexpr int kDialogZ = 30;
  static constexpr int kExitZ = 40;
  static constexpr int kPropZ = 50;
  static constexpr const char* kExitName = "exitLayer";
  static constexpr int kCountdownStart = 3;
  static constexpr int kReviveOffers = 3;
  static constexpr float kCountdownSeconds = 1.0f;

  // The game screen of the song in the look "UseSkin" chooses: 4 the circle look, else the skins.
  static gh::Ptr<gh::Scene> createSceneForSkin(int song);
  // The game screen of the look "UseSkin" names, in the running scene; null when it is not there.
  static TileGameLayer* runningForSkin();

  void onEnter() override;
  void onExit() override;
  void update(float dt) override;
  void chooseInputs(std::vector<AutoPlayInput>& inputs) override;

  void startBtnCallBack();
  // One step of the countdown that resumes play, every second.
  void contiunGame(float dt);
  // Disables touches and starts the countdown (revive, the exit dialog, the back key).
  void startCountdown();
  void showGameOverOrFuhuoLayer(bool finished);
  void saveData();
  // The player leaves the game: nothing is left in play.
  void clearTileList() { board_->clearTileList(); }

  gh::TileBoard& board() { return *board_; }
  const gh::TileBoard& board() const { return *board_; }
  int countdown() const { return countdown_; }
  bool touchEnabled() const { return touchEnabled_; }

 protected:
  struct TileView {
    gh::LayerColor* node = nullptr;
    gh::Sprite* picture = nullptr;  // circle picture or skin picture
    gh::Color3B color;
    int opacity = -1;
    bool visible = false;
  };

  explicit TileGameLayer(gh::TileVariant variant);
  bool initGame(int song);

  virtual std::string backgroundPicture() const = 0;
  virtual std::string beginPicture() const = 0;
  virtual std::string countdownDigits() const = 0;
  // The disc behind the countdown digits, in the colour they read on.
  virtual std::string countdownBacking() const = 0;
  virtual void setPauseFlag(bool paused) = 0;
  virtual gh::Vec2 titlePosition() const = 0;
  virtual gh::Vec2 bestScorePosition() const = 0;
  // Adds the variant's pictures to a tile node that has just been made.
  virtual void decorateTile(TileView& view, const gh::Block& block) = 0;
  virtual void showTapped(const gh::TileEvent& event, TileView* view) = 0;
  // Mirrors the long tile being held (or last held) after the ticks of a frame.
  virtual void syncHold() = 0;
  virtual void showBonus(const gh::TileEvent& event) = 0;
  virtual void beforeResult() {}
  // The bot: where a careful player touches a black tile, and whether the held one is done.
  virtual gh::Vec2 pressPoint(const gh::Block& block) const = 0;
  virtual bool holdDone() const = 0;

  gh::Node* boardNode() const { return boardNode_; }
  TileView* viewOf(int tileId);
  gh::Ptr<gh::LabelAtlas> makeNumberLabel(const std::string& text) const;
  int skin() const { return skin_; }

 private:
  void buildScreen(int song);
  void buildHud();
  void buildStartTile(int song);
  void buildBeginButton();
  void listenForTouches();
  void listenForKeys();

  void runTicks(float dt);
  void runInvincibility(float dt);
  void handleEvents();
  void handle(const gh::TileEvent& event);
  void onShieldUsed(int shieldsLeft);
  void onPlayFailed(const gh::TileEvent& event);
  void flashFailedTile(int tileId);
  void markForgivenTile(int tileId);
  void resultLayer();
  void stopCallbacks();
  void resumePlay();
  void startMusic();
  void vibrate();

  bool touchBegan(gh::Vec2 point);
  void touchEnded(gh::Vec2 point);
  const gh::Block* lowestLiveBlack(int column) const;
  gh::Vec2 screenPressPoint(const gh::Block& t) const;
  gh::Vec2 lanePoint(int column) const;
  void onKeyPressed(gh::KeyCode key);
  void onKeyReleased(gh::KeyCode key);
  void onBackKey();

  void syncView();
  void syncWindow();
  void syncTile(int id, TileView& view);
  void syncHud();
  TileView& makeTile(int id);

  void chooseBotInputs(std::vector<AutoPlayInput>& inputs);

  gh::TileVariant variant_;
  std::unique_ptr<gh::TileBoard> board_;
  int skin_ = 1;
  gh::Node* boardNode_ = nullptr;
  gh::ui::Button* beginButton_ = nullptr;
  gh::LabelAtlas* scoreLabel_ = nullptr;
  gh::LabelAtlas* shieldLabel_ = nullptr;
  gh::Sprite* shieldPicture_ = nullptr;
  gh::ProgressTimer* progress_ = nullptr;
  std::vector<gh::Sprite*> stars_;
  std::map<int, TileView> tiles_;

  bool ticking_ = false;
  bool invincibleTicking_ = false;
  bool musicStarted_ = false;
  bool touchEnabled_ = true;
  bool countdownRunning_ = false;
  double tickTime_ = 0;
  double invincibleTime_ = 0;
  int countdown_ = kCountdownStart;
  int reviveOffers_ = 0;
  int shownScore_ = -1;
  float shownProgress_ = -1;

  // The bot's long press (touch id, point), while it holds a long tile.
  bool botHolding_ = false;
  gh::Vec2 botHoldPoint_;
  // Desktop keys D F J K, by column: down, where the key touched, and whether it holds a long tile.
  std::array<bool, 4> laneDown_{};
  std::array<gh::Vec2, 4> lanePress_{};
  std::array<bool, 4> laneHold_{};
};

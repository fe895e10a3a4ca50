#pragma once
#include <string>

#include "games/stars/StarArmedProps.h"
#include "games/stars/screens/StarPlayScreen.h"
#include "platform/Scene.h"

class ModalLayer;

// The endless star game: one level on one screen, a target score, the bonus for the stars left,
// three props, revives and the saved game. Passing, reviving and retrying open a new screen.
class StarGameLayer : public StarPlayScreen {
 public:
  static constexpr const char* kName = "StarGameLayer";
  static constexpr int kColorMenuTag = 666;
  static constexpr int kFinishCountdown = 10;
  static constexpr const char* kDamagedSave = "存档数据有误，本关重新开始";

  enum Prop { kBomb = 1, kOneRecolour = 2, kAllRecolour = 3 };

  static gh::Ptr<gh::Scene> createScene();
  static gh::Ptr<StarGameLayer> create();
  StarGameLayer();

  void update(float dt) override;

  void updataBonusNum();
  void popFinishStar(int countdown);
  void rewardMove(int starsLeft);
  void selectUI();
  void nextLevel();
  void nextPopup();
  void nextGame();
  void gameOver();
  void againGame();
  void losePopup();
  void props_boom();
  void props_trans();
  void props_stick();
  void propLayer();
  void runTrans(const gh::Star* star);
  void colorButton(int tag);
  void backClickCallBack();
  void writeStarArray();
  bool readStarArray();

 protected:
  void onBoardTap(gh::Vec2 point, const gh::Star* hit) override;
  bool acceptsTaps() const override;
  void retentionData() override;
  std::optional<gh::Vec2> chooseBoardTap() override;
  std::vector<std::string> playerButtons() const override;

 private:
  bool init();
  void openBoard();
  void buildHud();
  void addPropButton(const char* name, const char* normal, const char* pressed, float y,
                     void (StarGameLayer::*press)());
  void addPropCount(int prop, float y);
  gh::Node* addArmedMark(const char* name, float y);
  // The bomb's or the one-star recolour's button: disarms an armed prop (what arming it spent stays
  // spent), else arms it and spends one, or offers more when none is left.
  void pressWaitingProp(gh::StarArmedProps::Prop prop, int counted);
  void showArmed();
  void removeGroup(const gh::Star& star);
  void runBoom(gh::Vec2 point, const gh::Star* hit);
  void runStick();
  void reachTarget();
  void startEndOfLevel();
  void startFinishing();
  void closeColorMenu();
  bool propsLocked() const;
  ModalLayer* showOverNode(const char* panel, int aim);
  int& propCount(int prop);
  static const char* propKey(int prop);
  // Takes (N < 0) or gives (N > 0) props of PROP through the wallet and shows the count held.
  void changeProp(int prop, int n);

  int bombs_ = 0;
  int oneRecolours_ = 0;
  int allRecolours_ = 0;
  gh::Label* propLabels_[4] = {};
  int wh_property = kBomb;
  gh::StarArmedProps armed_;
  gh::Node* bombArmedMark_ = nullptr;
  gh::Node* oneArmedMark_ = nullptr;
  bool colorMenuOpen_ = false;
  bool finishing_ = false;
  bool targetReached_ = false;
  int starsLeft_ = 0;
  int countdown_ = kFinishCountdown;
  float finishClock_ = 0;
  int bonusTicks_ = 1;
  gh::Vec2 tapPoint_;
};

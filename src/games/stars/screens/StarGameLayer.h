#pragma once
#include <string>

#include "games/stars/StarRun.h"
#include "games/stars/screens/StarPlayScreen.h"
#include "platform/Scene.h"

class ModalLayer;

// The endless star game's screen: one level of the run (StarRun) on one screen, mirrored with
// sprites: the target, the props and their marks, the bonus count-down, the end-of-level panels.
// Passing, reviving and retrying open a new screen.
class StarGameLayer : public StarPlayScreen {
 public:
  static constexpr const char* kName = "StarGameLayer";
  static constexpr int kColorMenuTag = 666;
  static constexpr int kFinishCountdown = 10;
  static constexpr const char* kDamagedSave = "存档数据有误，本关重新开始";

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
  void propLayer(gh::StarRun::Prop prop);
  void runTrans(const gh::Star* star);
  void colorButton(int tag);
  void backClickCallBack();

 protected:
  void onBoardTap(gh::Vec2 point, const gh::Star* hit) override;
  bool acceptsTaps() const override;
  void retentionData() override;
  std::optional<gh::Vec2> chooseBoardTap() override;
  std::vector<std::string> playerButtons() const override;

 private:
  bool init();
  void buildHud();
  void addPropButton(const char* name, const char* normal, const char* pressed, float y,
                     void (StarGameLayer::*press)());
  void addPropCount(gh::StarRun::Prop prop, float y);
  void showProps(gh::StarRun::Prop prop);
  gh::Node* addArmedMark(const char* name, float y);
  // The bomb's or the one-star recolour's button (the run's rule), shown.
  void pressWaitingProp(gh::StarArmedProps::Prop prop, gh::StarRun::Prop counted);
  void showArmed();
  void showGroupRemoved(const gh::StarRunTap& tap);
  void reachTarget();
  void startEndOfLevel();
  void startFinishing();
  void closeColorMenu();
  bool propsLocked() const;
  ModalLayer* showOverNode(const char* panel, int aim);

  gh::Label* propLabels_[4] = {};  // by gh::StarRun::Prop
  gh::Node* bombArmedMark_ = nullptr;
  gh::Node* oneArmedMark_ = nullptr;
  bool colorMenuOpen_ = false;
  bool finishing_ = false;
  int starsLeft_ = 0;
  // Starts at 10 on each new screen, so a fresh level begins with a full countdown.
  int countdown_ = kFinishCountdown;
  float finishClock_ = 0;
  int bonusTicks_ = 1;
  gh::Vec2 tapPoint_;
};

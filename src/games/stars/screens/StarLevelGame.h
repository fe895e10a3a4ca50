/*
 * Declares the fixed-layout game on top of StarPlayScreen, which calls back into the overrides for
 * taps, saving and the back key. The screen owns its layout table and tap plan, while the score
 * lives in the shared StarRun.
 */
#pragma once
#include "games/stars/StarLayouts.h"
#include "games/stars/screens/StarPlayScreen.h"
#include "games/stars/screens/StarPlayer.h"
#include "platform/Scene.h"

// The level game: one of the 75 fixed layouts, groups of three or more, passed only by clearing
// every star. No props and no bonus.
class StarLevelGame : public StarPlayScreen {
 public:
  static constexpr const char* kName = "StarLevelGame";
  static constexpr int kJewelTag = 254;
  static constexpr const char* kDamagedLevel = "关卡数据有误，无法进入本关";

  static gh::Ptr<gh::Scene> createScene();
  static gh::Ptr<StarLevelGame> create();
  StarLevelGame();

  bool createByTag();
  void mapInster();
  void selectUI();
  void nextLevel();
  void gameOver();
  void openGame();
  // Once a level is cleared this already gives the following one, except after the last level,
  // where it stays.
  int currentLevel() const { return level_; }

 protected:
  void onBoardTap(gh::Vec2 point, const gh::Star* hit) override;
  void retentionData() override;
  bool backKeyUsedUp() override;
  std::optional<gh::Vec2> chooseBoardTap() override;
  std::vector<std::string> playerButtons() const override;

 private:
  bool init();
  void buildHud();
  void addScoreCaption(gh::Node* layer);
  gh::Node* addOutcomeLayer(const char* name, const char* light, const char* face, const char* title,
                            gh::Vec2 faceAt);
  void addPanelButton(gh::Node* panel, const char* name, const char* normal, const char* pressed, float x,
                      std::function<void()> press);

  gh::StarLayouts layouts_;
  int level_ = 1;
  bool storePressed_ = false;
  StarLevelPlan plan_;
  // Set after the first solve, so the slow search is not repeated for each tap.
  bool planned_ = false;
};

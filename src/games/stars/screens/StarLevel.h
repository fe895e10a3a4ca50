#pragma once
#include "platform/Layer.h"
#include "platform/Scene.h"
#include "platform/ui/ScrollView.h"

// The level map: 75 level buttons on a road ten screens high, the best score of each cleared
// level, the player figure at the highest open level, and the notice for a locked one.
class StarLevel : public gh::Layer {
 public:
  static constexpr const char* kName = "StarLevel";
  static constexpr int kScreens = 10;

  static gh::Ptr<gh::Scene> createScene();
  static gh::Ptr<StarLevel> create();

  void enterGame(int level);
  void initgrade();
  // Where button I stands on the map.
  static gh::Vec2 buttonPosition(int level);

 private:
  bool init();
  void addBackgrounds();
  void addButtons();
  void addPlayer();
  void scrollToOpenLevel();
  void showLocked();
  void listenForDrags();

  gh::ui::ScrollView* map_ = nullptr;
  int maxLevel_ = 1;
};

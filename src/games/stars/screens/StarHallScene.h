#pragma once
#include <string>
#include <vector>

#include "platform/Layer.h"
#include "platform/Scene.h"

// The star game's own start screen: a new endless game, the saved one, or the level map.
class StarHallScene : public gh::Layer {
 public:
  static constexpr const char* kName = "StarHallScene";
  static constexpr int kPropsForNewPlayer = 3;

  static gh::Ptr<gh::Scene> createScene();
  // The pictures this screen shows, to be decoded before it opens.
  static std::vector<std::string> picturesShown();
  static gh::Ptr<StarHallScene> create();

  void startGame();
  void continueGame();
  void chuangGuan();

 private:
  bool init();
  void addLamps();
  void addButtons();
  void addLevelCount(gh::Node* button);
};

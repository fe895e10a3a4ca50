#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Layer.h"
#include "platform/Scene.h"

// The entrance of the falling-block game: the four modes, the endgame and stage sub-menus, the
// saved-run badge. The sound switches are read the first time it is made in a run of the program.
class ElsfkHallScene : public gh::Layer {
 public:
  static constexpr const char* kName = "ElsfkHallScene";
  static constexpr const char* kLayoutFile = "elsHallScene/elsHallNode.csb";
  static constexpr float kLayoutScale = 0.75f;
  static uint8_t isInitMusic;

  static gh::Ptr<gh::Scene> createScene();
  // The pictures this screen shows, to be decoded before it opens.
  static std::vector<std::string> picturesShown();
  static gh::Ptr<ElsfkHallScene> create();

  void onEnter() override;
  void delaButtonClick(const std::string& name);

 private:
  bool init();
  static void initMusicOnce();
  void openGame(int mode);
  void setPanelVisible(const char* name, bool visible);

  gh::Node* layout_ = nullptr;
  bool leaving_ = false;
};

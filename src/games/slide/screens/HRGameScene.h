#pragma once
#include "platform/Layer.h"
#include "platform/Scene.h"

// The puzzle's game screen: the road picture behind the puzzle layer, the back key and the quit
// dialog. One shared instance: every way out calls clear() first, so each entry builds it anew.
class HRGameScene : public gh::Layer {
 public:
  static constexpr const char* kName = "HRGameScene";
  static constexpr int kEscCouncilTag = 99;
  static constexpr int kEscCouncilZ = 5;
  static constexpr const char* kDamagedLevel = "关卡数据有误，无法进入本关";

  // A screen holding the shared instance; null when the level cannot be read.
  static gh::Ptr<gh::Scene> createScene();
  static HRGameScene* getInstance();
  static void clear();

  static bool isEscCouncilOpen() { return escCouncilOpen_; }
  static void setEscCouncilOpen(bool open) { escCouncilOpen_ = open; }

  void onEnter() override;
  void onExit() override;

 private:
  bool init();
  void listenForBackKey();
  void openEscCouncil();

  static inline bool escCouncilOpen_ = false;
};

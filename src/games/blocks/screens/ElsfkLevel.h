#pragma once
#include <string>

#include "platform/Layer.h"
#include "platform/Scene.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Widget.h"
#include "services/StoredNumber.h"

// The level map of the level mode: a tall scrolling path of 100 level buttons, of which those up to
// "max_level" open the task dialog of their level.
class ElsfkLevel : public gh::Layer {
 public:
  static constexpr const char* kName = "ElsfkLevel";
  static constexpr int kButtonCount = 100;
  static constexpr int kPlayableLevels = 80;
  static constexpr const char* kDamagedProgress = "关卡进度数据有误，已从第1关开始";
  static constexpr float kButtonGap = 120.0f;
  static constexpr int kScreens = 20;  // the offset runs from 0 to -19 screen heights
  static constexpr float kFlingSeconds = 2.0f;
  static constexpr float kFlingFactor = 1.5f;

  static gh::Ptr<gh::Scene> createScene();
  static gh::Ptr<ElsfkLevel> create();

  void update(float dt) override;
  void enterGame(gh::ui::Widget* button, gh::ui::Widget::TouchEventType phase, int level);
  void tesk(int level);

  // Where button LEVEL stands on the map.
  static gh::Vec2 buttonPosition(int level);
  // The highest level open ("max_level"); a damaged value opens level 1 (with a line; the map also
  // shows kDamagedProgress).
  static StoredInt storedMaxLevel();
  // The key of the most stars level LEVEL was cleared with.
  static std::string starsKey(int level);

 private:
  bool init();
  void addBackground();
  void addScenery();
  void addPath(int level);
  void addButton(int level);
  void addStars(int level);
  void addMarker();
  void startGlide();
  void glideTo(float offset, float seconds, bool fling);
  bool flingLeavesItsRange(float offset) const;
  void backToHall();
  void listenForDrags();
  float mapOffset() const;

  gh::ui::ScrollView* map_ = nullptr;
  int maxLevel_ = 1;
  float glideFrom_ = 0;
  float glideTo_ = 0;
  float glideTime_ = -1;
  float glideSeconds_ = 1;
  bool fling_ = false;
  float dragOffset_ = 0;  // the map's offset at the last finger event
  float lastMove_ = 0;    // how far the last finger movement carried the map
  bool leaving_ = false;
};

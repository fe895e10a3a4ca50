#pragma once
#include "platform/Layer.h"
#include "platform/Node.h"
#include "platform/Scene.h"

// The level map of the size in "hr_which_game": a road of 100 level buttons over 14 screen heights
// of background, the figure on the highest open level, the best times on the solved ones. It
// scrolls under the finger; a locked level shows a notice.
class HRLevel : public gh::Layer {
 public:
  static constexpr const char* kName = "HRLevel";
  static constexpr const char* kMapName = "HRLevelMap";
  static constexpr int kLevelCount = 100;
  static constexpr int kBackgroundPairs = 7;
  static constexpr int kNoticeTag = 1301;
  enum BackKeyState { kNoticeOpen = 1, kNothingOpen = 2 };

  static gh::Ptr<gh::Scene> createScene();
  static gh::Ptr<HRLevel> create();

  // Stores LEVEL under "at_present_level" and opens the game screen; a level that cannot be read
  // leaves the map with a toast.
  void enterGame(int level);
  void minUsedTime();
  int backKeyState() const { return backKeyState_; }

  // The button of level I stands at (x, y - 10), its number at (x, y).
  static gh::Vec2 levelPoint(int i);

 private:
  bool init();
  void addBackgrounds();
  void addButtons();
  void addMarker();
  void scrollToCurrent();
  void listenForTouches();
  void showLocked();
  void scrollBy(float dy);
  void update(float dt) override;

  int n_ = 0;
  int highest_ = 1;
  gh::Node* map_ = nullptr;
  gh::Vec2 lastTouch_;
  float dragged_ = 0;
  int backKeyState_ = kNothingOpen;
};

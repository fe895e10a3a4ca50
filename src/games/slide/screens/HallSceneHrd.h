#pragma once
#include <string>
#include <vector>

#include "platform/Layer.h"
#include "platform/Scene.h"

// The puzzle's own hall: one button per grid size, 3 x 3 to 10 x 10 (the size is the button's
// tag), opening that size's level map. The back key returns to the hall screen.
class HallSceneHrd : public gh::Layer {
 public:
  static constexpr const char* kName = "HallSceneHrd";
  static constexpr const char* kLayoutFile = "hall/NewUi.ExportJson";

  static gh::Ptr<gh::Scene> createScene();
  // The pictures this screen shows, to be decoded before it opens.
  static std::vector<std::string> picturesShown();
  static gh::Ptr<HallSceneHrd> create();

 private:
  bool init();
  static void chooseSize(int n);
};

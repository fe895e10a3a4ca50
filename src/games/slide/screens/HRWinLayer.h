#pragma once
#include "kit/ModalLayer.h"

// The dialog after a solve: this time and the best time, a logo and a tune for a new record or a
// slower solve, and back (to the map), again (the same level) and next (the following level; after
// the last level, the map).
class HRWinLayer : public ModalLayer {
 public:
  static constexpr const char* kName = "HRWinLayer";
  static constexpr const char* kTimeName = "HRWinTime";
  static constexpr const char* kBestName = "HRWinBest";

  static gh::Ptr<HRWinLayer> create();

 protected:
  void onBackKey() override { backToMap(); }

 private:
  bool init();
  void showTimes(gh::Node* box);
  void addButtons(gh::Node* box);
  static void backToMap();
  void again();
  void next();

  int level_ = 0;
  int n_ = 0;
};

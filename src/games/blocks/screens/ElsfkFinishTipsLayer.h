#pragma once
#include "kit/ModalLayer.h"

// The notice that every level is finished: it swallows all touches and goes with its button or the
// back key.
class ElsfkFinishTipsLayer : public ModalLayer {
 public:
  static constexpr const char* kName = "ElsfkFinishTipsLayer";
  static constexpr const char* kText = "亲,您已完成所有关卡,更多\n新关卡敬请期待...";

  static gh::Ptr<ElsfkFinishTipsLayer> create();

 private:
  bool init();
};

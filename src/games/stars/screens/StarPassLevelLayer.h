#pragma once
#include "kit/ModalLayer.h"

// The star game's notice: no saved game yet ("wenxin_tips" 0) or a locked level (1). Its button
// and the back key close it.
class StarPassLevelLayer : public ModalLayer {
 public:
  static constexpr const char* kName = "StarPassLevelLayer";
  static constexpr int kZOrder = 5;
  static constexpr int kTag = 1000;
  static constexpr const char* kNoSaveText = "您暂时还没有存档,\n来一局新游戏吧";
  static constexpr const char* kLockedText = "您需要完成前面关卡\n才能玩本关哦";

  static gh::Ptr<StarPassLevelLayer> create();

 private:
  bool init();
};

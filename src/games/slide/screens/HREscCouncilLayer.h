#pragma once
#include "kit/ModalLayer.h"

// The game screen's quit dialog: confirm leaves the puzzle for the hall screen, cancel (or the
// back key) closes the dialog.
class HREscCouncilLayer : public ModalLayer {
 public:
  static constexpr const char* kName = "HREscCouncilLayer";
  static constexpr const char* kText = "确定退出本局游戏吗?";

  static gh::Ptr<HREscCouncilLayer> create();

 protected:
  void onBackKey() override { dismiss(); }

 private:
  bool init();
  void dismiss();
};

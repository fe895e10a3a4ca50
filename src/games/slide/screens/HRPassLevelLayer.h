#pragma once
#include <functional>

#include "kit/ModalLayer.h"

// The map's locked-level notice: one button, or the back key, closes it.
class HRPassLevelLayer : public ModalLayer {
 public:
  static constexpr const char* kName = "HRPassLevelLayer";
  static constexpr const char* kText = "您需要完成前面关卡\n才能玩本关哦";

  static gh::Ptr<HRPassLevelLayer> create();
  // Called when the notice starts closing.
  void setOnDismiss(std::function<void()> callback) { onDismiss_ = std::move(callback); }

 protected:
  void onBackKey() override { dismiss(); }

 private:
  bool init();
  void dismiss();

  std::function<void()> onDismiss_;
};

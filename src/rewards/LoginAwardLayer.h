#pragma once
#include "kit/ModalLayer.h"
#include "platform/ui/Button.h"
#include "rewards/LoginAwardRun.h"

// The sign-in dialog: the seven days of the run with their rewards and marks, the claim button,
// and the popup of the reward just claimed.
class LoginAwardLayer : public ModalLayer {
 public:
  static constexpr const char* kName = "LoginAwardLayer";
  static constexpr const char* kLayoutFile = "signinSystem.json";
  static constexpr gh::Color4B kDim{0, 0, 0, 150};

  static gh::Ptr<LoginAwardLayer> create();
  LoginAwardLayer();

  // Reads the run (restarting it after a missed day) and shows the rewards and the marks.
  void showLoginAwardData();
  // The popup of the reward of day INDEX + 1, already paid.
  void showGetAward(int index);
  void touchBtnCallBack(gh::Ref* sender, gh::ui::Widget::TouchEventType type);

 private:
  bool init();
  void showMarks(LoginAwardRun::Today today);
  void claim();

  LoginAwardRun run_;
  gh::ui::Button* getButton_ = nullptr;
};

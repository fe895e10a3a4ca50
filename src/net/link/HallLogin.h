#pragma once
#include <any>
#include <functional>

namespace gh {

class Node;

// The hall screen's part of the login, for HallScene to call.
class HallLogin {
 public:
  static constexpr float kLoginDelaySeconds = 0.5f;
  static constexpr const char* kDelayLoginKey = "delayLogin";

  // When the Java side reports a network, schedules delayLogin (xLogin) once on hall after 0.5 s.
  static void login(Node& hall);
  // The "kEventLoginCallBack" notice (a bool): sets g_is_login_success, refreshes the hall's labels
  // and starts the session (NetNode::instance()->init()).
  static void onLoginCallBack(const std::any& notice, const std::function<void()>& refreshLabels);
};

}  // namespace gh

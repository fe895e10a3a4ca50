#pragma once
#include <functional>
#include <string>

namespace gh {

class Node;

// How the session and the shop show a toast ("哎呀，网络没连上哦", "下单失败"). The app sets the
// hook to its toast (1.25 s at (270, 480) on the given node); without a hook the text is logged.
class LinkToast {
 public:
  using Hook = std::function<void(Node* on, const std::string& text)>;
  static void setHook(Hook hook);
  static void show(Node* on, const std::string& text);
};

}  // namespace gh

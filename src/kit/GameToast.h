#pragma once
#include <string>

#include "platform/Node.h"

// A short message on a rounded panel that fades in, stays and fades out, then removes itself.
class GameToast {
 public:
  static constexpr const char* kPanelName = "GameToast";
  static constexpr const char* kTextName = "GameToastText";

  static GameToast* getInstance();
  // Shows TEXT on PARENT at (x, y) for about duration + 1 s.
  void toast(gh::Node* parent, const std::string& text, float duration, float x, float y);
  // The usual toast: TEXT at the centre of the running screen for 1.25 s.
  static void show(const std::string& text);

 private:
  GameToast() = default;
};

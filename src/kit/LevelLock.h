#pragma once
#include "platform/Node.h"

// The padlock every level map puts on a level that is not open yet, at the lower right of its
// button, so a locked level reads as locked without trying it.
class LevelLock {
 public:
  static constexpr const char* kPicture = "public/lock.png";
  static constexpr gh::Color3B kTint{150, 150, 150};

  // Adds the padlock to BUTTON, named after it with "_lock".
  static void mark(gh::Node* button);
};

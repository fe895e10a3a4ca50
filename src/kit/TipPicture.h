#pragma once
#include <string>

#include "platform/Geometry.h"
#include "platform/Node.h"

// A short notice drawn as a picture ("not enough notes" and the like): it fades in, stays, fades
// out and removes itself. Showing a new tip on the same parent replaces the one still there.
class TipPicture {
 public:
  static constexpr const char* kNodeName = "TipPicture";
  static constexpr float kFadeSeconds = 0.25f;
  static constexpr float kStaySeconds = 1.0f;
  static constexpr int kZOrder = 1000;

  // At the centre of the design area unless AT is given; null when PARENT is null.
  static gh::Node* show(gh::Node* parent, const std::string& picture,
                        gh::Vec2 at = {gh::kDesignWidth / 2.0f, gh::kDesignHeight / 2.0f});
};

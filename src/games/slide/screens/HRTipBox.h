#pragma once
#include <functional>
#include <string>

#include "platform/Geometry.h"
#include "platform/Node.h"
#include "platform/Sprite.h"

// The look the puzzle's two notices share, built on a dialog: the dark veil over the screen, the
// box at the centre (both at three quarters), a logo at the box's top, a blue text and buttons.
class HRTipBox {
 public:
  static constexpr gh::Color4B kNoDim{0, 0, 0, 0};  // the veil picture darkens instead

  // Builds the veil and the box on DIALOG, with the text TEXTLIFT above the box's middle.
  HRTipBox(gh::Node* dialog, const std::string& logo, const std::string& text, float textLift);

  gh::Node* panel() const { return box_; }
  float width() const { return box_->getContentSize().width; }
  float height() const { return box_->getContentSize().height; }
  // A button on the box at AT (box units) that runs ACTION on release.
  void addButton(const std::string& name, const std::string& normal, const std::string& pressed, gh::Vec2 at,
                 std::function<void()> action);

 private:
  gh::Sprite* box_ = nullptr;
};

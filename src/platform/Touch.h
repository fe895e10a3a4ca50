#pragma once
#include "platform/Ref.h"
#include "platform/Renderer.h"

namespace gh {

// One finger (or the mouse) on the screen, in design coordinates. A turn of the mouse wheel over a
// scroll view (or a listener that takes the wheel) arrives as a short drag of its own id, 60 units
// a notch: buttons ignore it, so it never presses one, and what follows a drag on that screen
// follows it too.
class Touch : public Ref {
 public:
  static constexpr int kWheelId = 1000;
  static constexpr float kWheelNotch = 60;

  // All points start equal, so the delta is zero until the first moveTo.
  Touch(int id, const Vec2& location) : id_(id), location_(location), previous_(location), start_(location) {}

  int getId() const { return id_; }
  bool isWheel() const { return id_ == kWheelId; }
  const Vec2& getLocation() const { return location_; }
  const Vec2& getPreviousLocation() const { return previous_; }
  const Vec2& getStartLocation() const { return start_; }
  Vec2 getDelta() const { return {location_.x - previous_.x, location_.y - previous_.y}; }
  void moveTo(const Vec2& location) {
    previous_ = location_;
    location_ = location;
  }

 private:
  int id_;
  Vec2 location_, previous_, start_;
};

}  // namespace gh

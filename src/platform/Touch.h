/*
 * Follows one pointer by id, keeping where it began, where it was before the last move and where
 * it is now.
 */
#pragma once
#include "platform/Ref.h"
#include "platform/Renderer.h"

namespace gh {

// One finger (or the mouse) on the screen, in design coordinates.
class Touch : public Ref {
 public:
  // All points start equal, so the delta is zero until the first moveTo.
  Touch(int id, const Vec2& location) : id_(id), location_(location), previous_(location), start_(location) {}

  int getId() const { return id_; }
  const Vec2& getLocation() const { return location_; }
  const Vec2& getPreviousLocation() const { return previous_; }
  const Vec2& getStartLocation() const { return start_; }
  Vec2 getDelta() const { return {location_.x - previous_.x, location_.y - previous_.y}; }
  void moveTo(const Vec2& location) {
    // Must come before the overwrite below: moving from (10, 5) to (13, 9) then gives a delta of
    // (3, 4).
    previous_ = location_;
    location_ = location;
  }

 private:
  int id_;
  Vec2 location_, previous_, start_;
};

}  // namespace gh

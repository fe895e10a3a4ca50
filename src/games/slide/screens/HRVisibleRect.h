#pragma once
#include "platform/Geometry.h"

// The visible part of the screen, read anew on every call, and its nine reference points: the
// middle of each side, the centre and the corners.
class HRVisibleRect {
 public:
  static gh::Rect getVisibleRect();
  static gh::Vec2 left();
  static gh::Vec2 right();
  static gh::Vec2 top();
  static gh::Vec2 bottom();
  static gh::Vec2 center();
  static gh::Vec2 leftTop();
  static gh::Vec2 rightTop();
  static gh::Vec2 leftBottom();
  static gh::Vec2 rightBottom();
};

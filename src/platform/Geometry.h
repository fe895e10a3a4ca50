#pragma once
#include <cstdint>

// The one set of points, sizes, rectangles and colours of the program. Models may include it: it
// needs nothing visual.
namespace gh {

struct Vec2 {
  float x = 0, y = 0;
};
struct Size {
  float width = 0, height = 0;
};
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  bool containsPoint(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

struct Color3B {
  uint8_t r = 255, g = 255, b = 255;
};
struct Color4B {
  uint8_t r = 255, g = 255, b = 255, a = 255;
};
// A colour with float channels 0..1 (particle colours and their variances).
struct Color4F {
  float r = 1, g = 1, b = 1, a = 1;
};

// Every screen is laid out on this design area (origin bottom-left, y up), stretched to the view.
inline constexpr int kDesignWidth = 540;
inline constexpr int kDesignHeight = 960;
inline constexpr Size kDesignSize{kDesignWidth, kDesignHeight};

}  // namespace gh

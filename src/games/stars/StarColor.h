#pragma once
#include <string>

#include "platform/Geometry.h"

namespace gh {

// The look of each star colour (0 blue, 1 green, 2 purple, 3 red, 4 yellow): its picture and the
// tint of its burst. Colours outside 0–4 get an empty name and white.
class StarColor {
 public:
  static constexpr int kCount = 5;
  static bool isValid(int color) { return color >= 0 && color < kCount; }
  static std::string picture(int color);
  static Color3B burstTint(int color);
};

}  // namespace gh

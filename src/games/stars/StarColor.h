#pragma once
#include <string>

namespace gh {

// The look of each star colour (0 blue, 1 green, 2 purple, 3 red, 4 yellow): its picture and the
// tint of its burst. Colours outside 0–4 get an empty name and white.
struct StarTint {
  int red = 255;
  int green = 255;
  int blue = 255;
};

class StarColor {
 public:
  static constexpr int kCount = 5;
  static bool isValid(int color) { return color >= 0 && color < kCount; }
  static std::string picture(int color);
  static StarTint burstTint(int color);
};

}  // namespace gh

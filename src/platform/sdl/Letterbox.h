#pragma once
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/Geometry.h"

namespace gh {

// Where the design area (540 x 960) stands in a window: as large as fits whole, centred, with bars
// on the other two sides. Window units are the window's points for the pointer, its drawable
// pixels for the picture; rows run from the top.
struct Letterbox {
  SDL_Rect area{0, 0, kDesignWidth, kDesignHeight};

  static Letterbox fit(int windowWidth, int windowHeight) {
    const int width = std::max(1, windowWidth), height = std::max(1, windowHeight);
    const double scale = std::min(double(width) / kDesignWidth, double(height) / kDesignHeight);
    const int w = std::clamp(static_cast<int>(std::lround(kDesignWidth * scale)), 1, width);
    const int h = std::clamp(static_cast<int>(std::lround(kDesignHeight * scale)), 1, height);
    return {SDL_Rect{(width - w) / 2, (height - h) / 2, w, h}};
  }

  // The design point (y up) at a window point; outside the design area over a bar.
  Vec2 toDesign(float x, float y) const {
    return {(x - area.x) * kDesignWidth / area.w, kDesignHeight - (y - area.y) * kDesignHeight / area.h};
  }
  bool contains(int x, int y) const {
    return x >= area.x && y >= area.y && x < area.x + area.w && y < area.y + area.h;
  }
};

}  // namespace gh

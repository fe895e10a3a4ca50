#pragma once
#include <SDL.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/SdlSurface.h"

namespace gh::art {

struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;  // 0..1, straight alpha
};

// "#RRGGBB" or "#RRGGBBAA"; false when malformed.
bool parseColor(const std::string& text, Rgba& color);

// A picture being drawn, with straight alpha. Shapes are given as signed distance functions of the
// pixel centre (negative inside), which gives smooth edges for every shape alike.
class ArtCanvas {
 public:
  using Distance = std::function<float(float x, float y)>;

  ArtCanvas(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }

  // Fills the shape; with LINE > 0, its outermost LINE pixels take OUTLINE instead. SHADE lightens the
  // top and darkens the bottom of the fill by that fraction.
  // TOP, when given, is the fill colour of the top row, blending down to FILL at the bottom row.
  void fillShape(const Distance& shape, Rgba fill, Rgba outline, float line, float shade = 0,
                 std::optional<Rgba> top = std::nullopt);
  // Paints COLOR through the alpha of MASK (a white text picture) placed with its top-left at (x, y).
  void paintMask(const SDL_Surface* mask, int x, int y, Rgba color);
  SurfacePtr toSurface() const;

 private:
  void blend(int x, int y, Rgba color, float coverage);

  int width_;
  int height_;
  std::vector<Rgba> pixels_;
};

}  // namespace gh::art

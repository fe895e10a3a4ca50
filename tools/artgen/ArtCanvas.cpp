/*
 * Draws antialiased shapes and text masks into an array of float colours and turns the result into
 * an SDL surface. Shapes and masks are reduced to a coverage per pixel and go through blend, the
 * one place that writes pixels and checks the bounds. Colours are turned into bytes only at the
 * end, so layers build up without rounding.
 */
#include "ArtCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace gh::art {

bool parseColor(const std::string& text, Rgba& color) {
  unsigned r = 0, g = 0, b = 0, a = 255;
  char extra = 0;
  bool ok = false;
  // The closing %c matches only when a character is left over, which spoils the count: "#12345G"
  // reads 12, 34, 5 and then G, giving 4 instead of 3. The colour is left untouched on failure.
  if (text.size() == 7) ok = std::sscanf(text.c_str(), "#%2x%2x%2x%c", &r, &g, &b, &extra) == 3;
  if (text.size() == 9) ok = std::sscanf(text.c_str(), "#%2x%2x%2x%2x%c", &r, &g, &b, &a, &extra) == 4;
  if (ok) color = Rgba{r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  return ok;
}

namespace {
// A at WEIGHT 0, B at 1.
Rgba mixColors(const Rgba& a, const Rgba& b, float weight) {
  auto mix = [weight](float from, float to) { return from + (to - from) * weight; };
  return Rgba{mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
}
}  // namespace

ArtCanvas::ArtCanvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height) {}

// Composites source over destination with straight alpha. White at alpha 0.5 over opaque black
// gives alpha 1 and grey 0.5.
void ArtCanvas::blend(int x, int y, Rgba color, float coverage) {
  float alpha = color.a * std::clamp(coverage, 0.0f, 1.0f);
  // Returning on zero alpha also keeps outA above zero for the division below.
  if (alpha <= 0 || x < 0 || y < 0 || x >= width_ || y >= height_) return;
  Rgba& dst = pixels_[static_cast<size_t>(y) * width_ + x];
  float outA = alpha + dst.a * (1 - alpha);
  auto mix = [&](float src, float d) { return (src * alpha + d * dst.a * (1 - alpha)) / outA; };
  dst = Rgba{mix(color.r, dst.r), mix(color.g, dst.g), mix(color.b, dst.b), outA};
}

void ArtCanvas::fillShape(const Distance& shape, Rgba fill, Rgba outline, float line, float shade,
                          std::optional<Rgba> top) {
  for (int y = 0; y < height_; ++y) {
    // The maximum avoids a division by zero on a canvas one row high.
    const float down = static_cast<float>(y) / std::max(1, height_ - 1);
    // Runs from +shade in the top row to -shade in the bottom row. With shade 0.2, a channel of
    // 0.5 becomes 0.6 at the top and 0.4 at the bottom.
    float light = shade * (1 - 2.0f * down);
    Rgba shaded = top ? mixColors(*top, fill, down) : fill;
    for (float* channel : {&shaded.r, &shaded.g, &shaded.b}) {
      *channel = light > 0 ? *channel + (1 - *channel) * light : *channel * (1 + light);
    }
    for (int x = 0; x < width_; ++x) {
      float d = shape(x + 0.5f, y + 0.5f);
      // An edge through the pixel centre gives half coverage.
      float outer = std::clamp(0.5f - d, 0.0f, 1.0f);
      if (outer <= 0) continue;
      float inner = line > 0 ? std::clamp(0.5f - (d + line), 0.0f, 1.0f) : outer;
      blend(x, y, shaded, inner);
      if (line > 0) blend(x, y, outline, outer - inner);
    }
  }
}

void ArtCanvas::paintMask(const SDL_Surface* mask, int x0, int y0, Rgba color) {
  if (!mask) return;
  for (int y = 0; y < mask->h; ++y) {
    // The pitch is in bytes and may exceed the row's pixels, so the step is made on a byte
    // pointer.
    const Uint32* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(mask->pixels) + y * mask->pitch);
    for (int x = 0; x < mask->w; ++x) blend(x0 + x, y0 + y, color, (row[x] >> 24) / 255.0f);
  }
}

SurfacePtr ArtCanvas::toSurface() const {
  SurfacePtr surface = makeArgbSurface(width_, height_);
  if (!surface) return nullptr;
  for (int y = 0; y < height_; ++y) {
    Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < width_; ++x) {
      const Rgba& p = pixels_[static_cast<size_t>(y) * width_ + x];
      // Rounds to nearest, so 0.5 becomes 128.
      auto byte = [](float v) { return static_cast<Uint32>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
      row[x] = byte(p.a) << 24 | byte(p.r) << 16 | byte(p.g) << 8 | byte(p.b);
    }
  }
  return surface;
}

}  // namespace gh::art

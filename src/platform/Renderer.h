#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Geometry.h"

namespace gh {

// Maps a node's local coordinates to design coordinates (origin bottom-left, y up):
// X = a*x + c*y + tx, Y = b*x + d*y + ty.
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
};

// The axis-aligned bounds of a local rectangle mapped by a transform.
inline Rect transformedBounds(const Rect& local, const Affine& m) {
  const float xs[] = {local.x, local.x + local.width, local.x, local.x + local.width};
  const float ys[] = {local.y, local.y, local.y + local.height, local.y + local.height};
  float minX = 0, maxX = 0, minY = 0, maxY = 0;
  for (int i = 0; i < 4; ++i) {
    const float px = m.a * xs[i] + m.c * ys[i] + m.tx, py = m.b * xs[i] + m.d * ys[i] + m.ty;
    minX = i ? std::min(minX, px) : px;
    maxX = i ? std::max(maxX, px) : px;
    minY = i ? std::min(minY, py) : py;
    maxY = i ? std::max(maxY, py) : py;
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

// The overlap of two rectangles; 0 x 0 when they do not overlap.
inline Rect intersection(const Rect& a, const Rect& b) {
  const float left = std::max(a.x, b.x), right = std::min(a.x + a.width, b.x + b.width);
  const float bottom = std::max(a.y, b.y), top = std::min(a.y + a.height, b.y + b.height);
  if (right <= left || top <= bottom) return {};
  return {left, bottom, right - left, top - bottom};
}

// A picture or a rendered text held by a backend. Its size is in pixels (= design units).
class Texture {
 public:
  Texture(int width, int height) : width_(width), height_(height) {}
  virtual ~Texture() = default;
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  int width_;
  int height_;
};

// A picture's pixels as decoded from its file, not yet a texture.
class DecodedPicture {
 public:
  virtual ~DecodedPicture() = default;
};

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Center, Bottom };

struct TextStyle {
  std::string font = "Helvetica";  // a family name; backends pick an installed font that has the glyphs
  float size = 20;
  Size dimensions;  // 0 x 0: as large as the text; else the text wraps to this box
  TextAlign align = TextAlign::Left;
  TextVAlign valign = TextVAlign::Top;
};

// Drawing backend. Nodes call it while the director draws a frame.
class Renderer {
 public:
  virtual ~Renderer() = default;

  // The picture at a real file path, decoded; null when it is missing or broken. Safe on any thread:
  // it shares nothing with drawing, so pictures can be decoded while frames are drawn.
  virtual std::unique_ptr<DecodedPicture> decodePicture(const std::string& fullPath) = 0;
  // A texture of a picture this renderer decoded; null for none. On the drawing thread only.
  virtual std::shared_ptr<Texture> makeTexture(std::unique_ptr<DecodedPicture> picture) = 0;
  // Both at once: null when the picture is missing or broken (the texture cache reports it, once
  // per name).
  std::shared_ptr<Texture> loadTexture(const std::string& fullPath) {
    return makeTexture(decodePicture(fullPath));
  }
  // White text on a transparent background, tinted when drawn; never null (an empty text is 0 x 0).
  virtual std::shared_ptr<Texture> renderText(const std::string& utf8, const TextStyle& style) = 0;

  virtual void beginFrame(Color4B clear) = 0;
  // Draws the source rectangle of the texture (pixels, origin top-left of the picture) onto the
  // local rectangle (0, 0, size) mapped by the transform, tinted by color (alpha = opacity).
  virtual void drawTexture(const Texture& texture, const Rect& source, const Size& size,
                           const Affine& transform, Color4B color) = 0;
  virtual void fillRect(const Rect& local, const Affine& transform, Color4B color) = 0;
  virtual void endFrame() = 0;

  // Writes the last finished frame as a PNG; false when this backend cannot.
  virtual bool saveScreenshot(const std::string& path) = 0;

  // Until the matching popClip, drawing is cut to this design rectangle and to every clip pushed
  // before it (nested clips intersect).
  void pushClip(const Rect& designRect) {
    clips_.push_back(clips_.empty() ? designRect : intersection(clips_.back(), designRect));
    applyClip(clips_.back());
  }
  void popClip() {
    if (clips_.empty()) return;
    clips_.pop_back();
    applyClip(currentClip());
  }
  // What drawing is cut to now; none when nothing clips.
  std::optional<Rect> currentClip() const {
    return clips_.empty() ? std::nullopt : std::optional<Rect>(clips_.back());
  }

 protected:
  // The clip changed; backends cut their drawing to it.
  virtual void applyClip(const std::optional<Rect>& clip) = 0;

 private:
  std::vector<Rect> clips_;  // each entry already intersected with the ones below it
};

}  // namespace gh

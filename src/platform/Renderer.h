#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Geometry.h"

namespace gh {

// Maps a node's local coordinates to design coordinates (origin bottom-left, y up):
// X = a*x + c*y + tx, Y = b*x + d*y + ty.
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
};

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

  // The picture at a real file path; null when it is missing or broken (the texture cache reports
  // it, once per name).
  virtual std::shared_ptr<Texture> loadTexture(const std::string& fullPath) = 0;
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
};

}  // namespace gh

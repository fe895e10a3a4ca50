/*
 * Draws a manifest entry onto a canvas by describing shapes as signed distance functions, negative
 * inside and positive outside, which the canvas fills and outlines. paint sends digit sheets to
 * paintDigits and layers other pictures in a fixed order: body, mark, knob, label, so later parts
 * cover earlier ones. Text is rendered to a mask first and then painted in a colour. Both paths
 * rely on parseManifest having checked the sizes, and a malformed setting yields null with the
 * error naming the entry's origin.
 */
#include "ArtPainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "ArtCanvas.h"
#include "platform/Utf8.h"

namespace gh::art {

namespace {

constexpr float kPi = 3.14159265f;
const char* kLabelFont = "DejaVu Sans:bold";

struct Point {
  float x, y;
};

// Signed distance to a rounded box with half sizes HW and HH. The radius is capped at the shorter
// half, so a large one gives a pill. With hw=10, hh=5, r=0, a point 13 right of and 9 below the
// centre has q=(3,4) and distance 5, while the centre itself gives -5.
float boxDistance(float px, float py, float cx, float cy, float hw, float hh, float r) {
  r = std::min({r, hw, hh});
  float qx = std::fabs(px - cx) - (hw - r), qy = std::fabs(py - cy) - (hh - r);
  return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}

// Exact for a circle, an approximation for other ellipses. With rx=20 and ry=10, a point 10 beyond
// the right edge gives (30/20 - 1) * 10 = 5. The sign is still right, and the outline is where the
// value is 0.
float ellipseDistance(float px, float py, float cx, float cy, float rx, float ry) {
  return (std::hypot((px - cx) / rx, (py - cy) / ry) - 1) * std::min(rx, ry);
}

// The size is the distance to the nearest edge; the sign comes from counting the edges a ray to
// the right crosses, an odd count meaning inside. Neighbouring corners must differ, since the
// projection divides by the squared edge length.
float polygonDistance(float px, float py, const std::vector<Point>& poly) {
  float best = 1e9f;
  bool inside = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    Point a = poly[j], b = poly[i];
    float ex = b.x - a.x, ey = b.y - a.y;
    float t = std::clamp(((px - a.x) * ex + (py - a.y) * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
    best = std::min(best, std::hypot(px - a.x - t * ex, py - a.y - t * ey));
    // The first test also ensures that b.y and a.y differ before the division.
    if ((a.y > py) != (b.y > py) && px < a.x + (py - a.y) / (b.y - a.y) * ex) inside = !inside;
  }
  return inside ? -best : best;
}

// A regular shape of POINTS tips (or a polygon of POINTS corners when inner is 1) in the ellipse.
std::vector<Point> starPoints(float cx, float cy, float rx, float ry, int points, float inner,
                              float turn = 0) {
  std::vector<Point> poly;
  // With inner below 1, tips alternate with inner corners: 5 points give 10 corners, 36 degrees
  // apart. Otherwise each corner is a tip.
  int corners = inner < 1 ? points * 2 : points;
  for (int i = 0; i < corners; ++i) {
    float k = (inner < 1 && i % 2) ? inner : 1.0f;
    // Y grows downwards, so -90 degrees puts the first tip at the top.
    float angle = -kPi / 2 + turn + i * 2 * kPi / corners;
    poly.push_back({cx + rx * k * std::cos(angle), cy + ry * k * std::sin(angle)});
  }
  return poly;
}

// The outline of a picture shape inside (x, y, w, h).
bool shapeDistance(const std::string& shape, float x, float y, float w, float h, float radius,
                   ArtCanvas::Distance& out) {
  float cx = x + w / 2, cy = y + h / 2, hw = w / 2, hh = h / 2;
  // Each picture shape the manifest accepts, apart from digits, needs a branch here, because paint
  // does not look at the result.
  if (shape == "rect") {
    out = [=](float px, float py) { return boxDistance(px, py, cx, cy, hw, hh, 0); };
  } else if (shape == "rounded" || shape == "panel") {
    out = [=](float px, float py) { return boxDistance(px, py, cx, cy, hw, hh, radius); };
  } else if (shape == "circle") {
    out = [=](float px, float py) { return ellipseDistance(px, py, cx, cy, hw, hh); };
  } else if (shape == "star" || shape == "diamond" || shape == "triangle") {
    // A five-pointed star reaches less far down than up. Shifted by 0.08 and stretched to 1.05, it
    // spans about 0.97 of the half height above the centre and 0.93 below, so it looks centred.
    std::vector<Point> poly = shape == "star"      ? starPoints(cx, cy + hh * 0.08f, hw, hh * 1.05f, 5, 0.48f)
                              : shape == "diamond" ? starPoints(cx, cy, hw, hh, 4, 1)
                                                   : std::vector<Point>{{cx, y}, {x + w, y + h}, {x, y + h}};
    out = [poly](float px, float py) { return polygonDistance(px, py, poly); };
  } else {
    return false;
  }
  return true;
}

// Marks that tell pieces apart without their colour, centred at (cx, cy) with size s.
bool markDistance(const std::string& mark, float cx, float cy, float s, ArtCanvas::Distance& out) {
  if (mark == "dot") {
    out = [=](float px, float py) { return std::hypot(px - cx, py - cy) - s * 0.45f; };
  } else if (mark == "ring") {
    // A band around radius 0.55s, reaching 0.16s to either side: from 0.39s to 0.71s.
    out = [=](float px, float py) { return std::fabs(std::hypot(px - cx, py - cy) - s * 0.55f) - s * 0.16f; };
  } else if (mark == "cross") {
    out = [=](float px, float py) {
      // Turning the point by 45 degrees lets the cross reuse upright bars; the minimum of two
      // distances is the union of the shapes.
      float u = (px - cx + py - cy) * 0.7071f, v = (px - cx - (py - cy)) * 0.7071f;
      return std::min(boxDistance(u, v, 0, 0, s * 0.8f, s * 0.2f, 1),
                      boxDistance(u, v, 0, 0, s * 0.2f, s * 0.8f, 1));
    };
  } else if (mark == "plus") {
    out = [=](float px, float py) {
      return std::min(boxDistance(px, py, cx, cy, s * 0.8f, s * 0.2f, 1),
                      boxDistance(px, py, cx, cy, s * 0.2f, s * 0.8f, 1));
    };
  } else if (mark == "bar") {
    out = [=](float px, float py) { return boxDistance(px, py, cx, cy, s * 0.8f, s * 0.22f, 1); };
  } else if (mark == "square") {
    out = [=](float px, float py) { return boxDistance(px, py, cx, cy, s * 0.55f, s * 0.55f, 1); };
  } else if (mark == "triangle" || mark == "diamond" || mark == "star") {
    std::vector<Point> poly = mark == "triangle" ? starPoints(cx, cy + s * 0.15f, s * 0.85f, s * 0.85f, 3, 1)
                              : mark == "diamond"
                                  ? starPoints(cx, cy, s * 0.6f, s * 0.8f, 4, 1)
                                  : starPoints(cx, cy + s * 0.05f, s * 0.85f, s * 0.85f, 5, 0.45f);
    out = [poly](float px, float py) { return polygonDistance(px, py, poly); };
  } else {
    return false;
  }
  return true;
}

// Perceived brightness from 0 to 1, weighted towards green; paint uses it to choose dark or light
// text.
float luminance(const Rgba& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

bool colorSetting(const ArtEntry& entry, const std::string& key, const std::string& fallback, Rgba& color,
                  std::string& error) {
  if (parseColor(entry.get(key, fallback), color)) return true;
  error = entry.origin + ": " + key + " wants #RRGGBB or #RRGGBBAA";
  return false;
}

// A switch's round knob at the left or right end of a WIDTH x HEIGHT picture.
void paintKnob(ArtCanvas& canvas, bool left, int width, int height, const Rgba& outline) {
  // The gap to the edge is 8% of the height but at least 3 pixels. At height 50 that is 4, giving
  // radius 21 around a centre 25 from the end.
  const float r = height * 0.5f - std::max(3.0f, height * 0.08f);
  const float cy = height / 2.0f;
  const float cx = left ? height / 2.0f : width - height / 2.0f;
  ArtCanvas::Distance disc = [=](float px, float py) { return std::hypot(px - cx, py - cy) - r; };
  canvas.fillShape(disc, Rgba{1, 1, 1, 1}, outline.a > 0 ? outline : Rgba{0, 0, 0, 0.35f},
                   std::max(1.5f, height * 0.04f), 0.12f);
}

}  // namespace

void ArtPainter::paintLabel(ArtCanvas& canvas, const std::string& label, int fontSize, float x, float y,
                            float w, float h, const Rgba& color) {
  TextStyle style;
  style.font = kLabelFont;
  // Each try takes a tenth off, rounded down: 40, 36, 32, 28 and so on to 6. A start below 6 draws
  // nothing.
  for (int size = fontSize; size >= 6; size = size * 9 / 10) {
    style.size = static_cast<float>(size);
    SurfacePtr mask = text_.render(label, style);
    // A label that cannot be rendered is left out without an error.
    if (!mask) return;
    // The mask may be 15% taller than the box, so 46 rows pass for a height of 40. At size 6 it is
    // painted even if it does not fit.
    if (size > 6 && (mask->w > w || mask->h > h * 1.15f)) continue;
    canvas.paintMask(mask.get(), static_cast<int>(std::lround(x + (w - mask->w) / 2)),
                     static_cast<int>(std::lround(y + (h - mask->h) / 2)), color);
    return;
  }
}

namespace {
constexpr float kDigitFill = 0.88f;  // of the cell the digits' ink may take, so neighbours never touch

// The rows and columns where a mask has visible pixels; empty (x1 < x0) when it has none.
struct InkBox {
  int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
  void add(const InkBox& other) {
    if (other.x1 < other.x0) return;
    // The first real box replaces the empty one outright; merging with its zeros would pull x0 and
    // y0 to 0.
    if (x1 < x0) {
      *this = other;
      return;
    }
    x0 = std::min(x0, other.x0), y0 = std::min(y0, other.y0);
    x1 = std::max(x1, other.x1), y1 = std::max(y1, other.y1);
  }
};

// Reads alpha from the top byte of each pixel, so the mask must be a 32-bit surface laid out that
// way.
InkBox inkBox(const SDL_Surface* mask) {
  // Starts inside out, so the first visible pixel sets all four sides.
  InkBox box{mask->w, mask->h, -1, -1};
  for (int y = 0; y < mask->h; ++y) {
    const Uint32* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(mask->pixels) + y * mask->pitch);
    for (int x = 0; x < mask->w; ++x) {
      if ((row[x] >> 24) == 0) continue;
      box.x0 = std::min(box.x0, x), box.x1 = std::max(box.x1, x);
      box.y0 = std::min(box.y0, y), box.y1 = std::max(box.y1, y);
    }
  }
  return box.x1 < box.x0 ? InkBox{} : box;
}

bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
}  // namespace

// Measures the digits together, so one size and one shift serve the whole sheet and the digits
// keep a common line. SHIFT is written only when a size fits; otherwise the caller's value stands.
// If no size above 6 fits, the result is 6; if rendering fails, it is START.
int ArtPainter::fittedDigitSize(const std::vector<char32_t>& chars, int start, int cellW, int cellH,
                                float& shift) {
  TextStyle style;
  style.font = kLabelFont;
  for (int size = start; size > 6; size = size * 19 / 20) {
    style.size = static_cast<float>(size);
    InkBox all;
    int widest = 0, tallestMask = 0;
    bool fits = true;
    for (char32_t c : chars) {
      if (!isDigit(c)) continue;
      SurfacePtr mask = text_.render(encodeUtf8(&c, &c + 1), style);
      if (!mask) return start;
      const InkBox ink = inkBox(mask.get());
      all.add(ink);
      widest = std::max(widest, ink.x1 - ink.x0 + 1);
      tallestMask = std::max(tallestMask, mask->h);
      // The mask may be half a cell wider than the cell, since the ink is what has to fit.
      fits = fits && mask->w <= cellW * 1.5f;
    }
    if (all.x1 < all.x0) return start;  // no digits to fit: keep the asked size
    if (fits && widest <= cellW * kDigitFill && all.y1 - all.y0 + 1 <= cellH * kDigitFill) {
      // Painting centres each mask in the cell; move it so that the ink, not the line box, is centred.
      shift = (tallestMask - 1) / 2.0f - (all.y0 + all.y1) / 2.0f;
      return size;
    }
  }
  return 6;
}

void ArtPainter::paintGlyph(ArtCanvas& canvas, const std::string& glyph, int fontSize, float x, float y,
                            float w, float h, const Rgba& color) {
  TextStyle style;
  style.font = kLabelFont;
  style.size = static_cast<float>(fontSize);
  SurfacePtr mask = text_.render(glyph, style);
  if (!mask) return;
  canvas.paintMask(mask.get(), static_cast<int>(std::lround(x + (w - mask->w) / 2)),
                   static_cast<int>(std::lround(y + (h - mask->h) / 2)), color);
}

SurfacePtr ArtPainter::paintDigits(const ArtEntry& entry, std::string& error) {
  int cellW = 0, cellH = 0;
  parseSize(entry.get("cell"), cellW, cellH);
  // Decoding to code points gives a sign of several bytes a single cell.
  std::vector<char32_t> chars = decodeUtf8(entry.get("chars"));
  Rgba color, stroke;
  if (!colorSetting(entry, "text", "#FFFFFF", color, error) ||
      !colorSetting(entry, "outline", "#00000000", stroke, error)) {
    return nullptr;
  }
  ArtCanvas canvas(cellW * static_cast<int>(chars.size()), cellH);
  // The digits fill their cells whatever size the line box of the font would suggest; the other
  // signs of the sheet share their size and their line, so they sit where a reader expects them.
  float shift = 0;
  const int fontSize =
      fittedDigitSize(chars, std::max(entry.getInt("font", cellH), cellH) * 3 / 2, cellW, cellH, shift);
  for (size_t i = 0; i < chars.size(); ++i) {
    std::string glyph = encodeUtf8(&chars[i], &chars[i] + 1);
    const float x = static_cast<float>(i * cellW);
    // The outline is the same glyph painted one pixel to each of four sides, and must come before
    // the coloured glyph that covers its middle.
    if (stroke.a > 0) {
      for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
        paintGlyph(canvas, glyph, fontSize, x + dx, shift + dy, float(cellW), float(cellH), stroke);
      }
    }
    paintGlyph(canvas, glyph, fontSize, x, shift, float(cellW), float(cellH), color);
  }
  return canvas.toSurface();
}

SurfacePtr ArtPainter::paint(const ArtEntry& entry, std::string& error) {
  if (entry.shape == "digits") return paintDigits(entry, error);
  int width = 0, height = 0;
  parseSize(entry.get("size"), width, height);
  // The canvas takes the full picture size and must be made before parseBox narrows WIDTH and
  // HEIGHT to the box.
  ArtCanvas canvas(width, height);
  // The drawing may take only part of the picture (box=X,Y,WxH), the rest left clear.
  int boxX = 0, boxY = 0;
  parseBox(entry.get("box"), boxX, boxY, width, height);
  Rgba fill, outline;
  if (!colorSetting(entry, "fill", "#4A90D9", fill, error) ||
      !colorSetting(entry, "outline", "#00000000", outline, error)) {
    return nullptr;
  }
  // A visible outline is 2 wide unless line= says otherwise; without one the default is 0.
  float line = static_cast<float>(entry.getDouble("line", outline.a > 0 ? 2 : 0));
  float shortSide = static_cast<float>(std::min(width, height));
  // A panel rounds by three quarters of its border, 12 for the default 16; other shapes by 22% of
  // the shorter side.
  float radius = static_cast<float>(entry.getDouble(
      "radius", entry.shape == "panel" ? entry.getDouble("border", 16) * 0.75 : shortSide * 0.22));
  ArtCanvas::Distance shape;
  // A rect covers its picture to the edge, so pictures laid side by side leave no seam.
  const float inset = entry.shape == "rect" ? 0.0f : 0.5f;
  shapeDistance(entry.shape, boxX + inset, boxY + inset, width - 2 * inset, height - 2 * inset, radius,
                shape);
  std::optional<Rgba> top;
  if (!entry.get("top").empty()) {
    top.emplace();
    if (!colorSetting(entry, "top", "", *top, error)) return nullptr;
  }
  canvas.fillShape(shape, fill, outline, line, static_cast<float>(entry.getDouble("shade", 0)), top);

  std::string label = entry.get("label");
  std::string mark = entry.get("mark", "none");
  Rgba text, markColor;
  // Text defaults to dark on a bright fill and white otherwise. The default fill #4A90D9 has a
  // luminance of about 0.52, below 0.6, so its text is white. The top colour plays no part.
  if (!colorSetting(entry, "text", luminance(fill) > 0.6f ? "#333333" : "#FFFFFF", text, error) ||
      !colorSetting(entry, "markcolor", "#FFFFFF", markColor, error)) {
    return nullptr;
  }
  if (mark != "none") {
    // Alone, the mark sits in the middle; beside a label, in the top-left corner.
    float size = label.empty() ? shortSide * 0.3f : shortSide * 0.16f;
    // With a short side of 100, a lone mark has size 30; beside a label it has size 16 and sits
    // 22.4 from the box's left and top edges.
    float cx = boxX + (label.empty() ? width / 2.0f : size * 1.4f);
    float cy = boxY + (label.empty() ? height / 2.0f : size * 1.4f);
    ArtCanvas::Distance markShape;
    // An unknown mark is found only here, since parseManifest checks setting names but not this
    // value.
    if (!markDistance(mark, cx, cy, size, markShape)) {
      error = entry.origin + ": unknown mark \"" + mark + "\"";
      return nullptr;
    }
    canvas.fillShape(markShape, markColor, Rgba{0, 0, 0, 0.55f}, std::max(1.0f, size * 0.12f));
  }
  const std::string knob = entry.get("knob", "none");
  if (knob != "none") {
    if (knob != "left" && knob != "right") {
      error = entry.origin + ": knob wants left or right";
      return nullptr;
    }
    paintKnob(canvas, knob == "left", width, height, outline);
  }
  if (!label.empty()) {
    // Stars and triangles narrow towards their tips, so their label keeps further from the edges.
    float pad = std::max(4.0f, height * 0.1f);
    if (entry.shape == "star" || entry.shape == "triangle") pad = shortSide * 0.25f;
    int fontSize = entry.getInt("font", static_cast<int>(std::min(height * 0.42f, 40.0f)));
    // Beside a knob, the label takes the other end of the switch.
    const float knobSide = knob == "none" ? 0.0f : static_cast<float>(height);
    const float left = knob == "left" ? knobSide : 0.0f;
    // In a 120x50 switch with its knob on the left, the pad is 5, so the label starts at 55 and
    // has 120 - 50 - 10 = 60 to fill. With the knob on the right it starts at 5 with the same
    // width.
    paintLabel(canvas, label, fontSize, boxX + left + pad, boxY + pad * 0.5f, width - knobSide - 2 * pad,
               height - pad, text);
  }
  return canvas.toSurface();
}

}  // namespace gh::art

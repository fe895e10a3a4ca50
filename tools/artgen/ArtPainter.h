#pragma once
#include <string>
#include <vector>

#include "ArtManifest.h"
#include "platform/sdl/SdlSurface.h"
#include "platform/sdl/TextRenderer.h"

namespace gh::art {

// Draws the picture a manifest entry describes. Null with ERROR set when a setting is malformed.
class ArtPainter {
 public:
  explicit ArtPainter(TextRenderer& text) : text_(text) {}

  SurfacePtr paint(const ArtEntry& entry, std::string& error);

 private:
  SurfacePtr paintDigits(const ArtEntry& entry, std::string& error);
  // A switch: a pill-shaped track, its knob at the side knob= names, the label in the free side.
  SurfacePtr paintSwitch(const ArtEntry& entry, std::string& error);
  // The largest font size, from START down, at which every digit of CHARS leaves a margin in its cell;
  // the vertical shift that centres the digits' ink in the cell comes back in SHIFT.
  int fittedDigitSize(const std::vector<char32_t>& chars, int start, int cellW, int cellH, float& shift);
  // Draws one sign of a digit sheet at the size given, its line box centred in (x, y, w, h).
  void paintGlyph(class ArtCanvas& canvas, const std::string& glyph, int fontSize, float x, float y, float w,
                  float h, const struct Rgba& color);
  // Draws LABEL centred in the box (x, y, w, h), shrinking the font until it fits.
  void paintLabel(class ArtCanvas& canvas, const std::string& label, int fontSize, float x, float y, float w,
                  float h, const struct Rgba& color);

  TextRenderer& text_;
};

}  // namespace gh::art

#pragma once
#include <string>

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
  // Draws LABEL centred in the box (x, y, w, h), shrinking the font until it fits.
  void paintLabel(class ArtCanvas& canvas, const std::string& label, int fontSize, float x, float y, float w,
                  float h, const struct Rgba& color);

  TextRenderer& text_;
};

}  // namespace gh::art

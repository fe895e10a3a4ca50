#pragma once
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <vector>

#include "platform/Renderer.h"
#include "platform/sdl/FontLocator.h"
#include "platform/sdl/SdlSurface.h"

namespace gh {

// Lays out and rasterises text as white glyphs on a transparent surface. A text is set in the first
// font of its family's chain that has all its glyphs; when none has them all, each character takes
// the first font that has it, so Latin and Chinese mix in one line.
class TextRenderer {
 public:
  TextRenderer();
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // Null when the box is empty (no text and no dimensions) or no font can be opened.
  SurfacePtr render(const std::string& utf8, const TextStyle& style);
  // Opens the fonts of FAMILY's chain now, so that the first text set in them costs no more than
  // the next.
  void warmUp(const std::string& family);

 private:
  struct Line {
    size_t begin = 0, end = 0;
  };
  struct Layout;

  std::vector<TTF_Font*> fontsFor(const std::string& family, int size);
  TTF_Font* open(const FontFile& file, int size);
  std::vector<int> assignFonts(const std::vector<char32_t>& text, const std::vector<TTF_Font*>& fonts) const;
  int measure(const Layout& layout, size_t begin, size_t end) const;
  std::vector<Line> breakLines(const Layout& layout, int wrapWidth) const;
  void drawLine(const Layout& layout, const Line& line, SDL_Surface* target, int x, int y, int ascent) const;

  struct Font {
    TTF_Font* font = nullptr;  // null for a font that would not open
    int size = 0;              // what it is set to
  };

  bool ready_ = false;
  std::map<std::string, Font> fonts_;  // by "path#index"
};

}  // namespace gh

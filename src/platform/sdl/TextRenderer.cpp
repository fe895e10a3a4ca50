/*
 * Turns a string into a surface in a fixed chain of steps, all driven by render: decode to code
 * points, collect the family's fonts at the wanted size, give each character a font, break lines,
 * measure and draw them. Lines are index ranges into the Layout that the steps share. Font handles
 * stay in fonts_ between calls and are resized in place, so a Layout holds good only until a font
 * is set to another size.
 */
#include "platform/sdl/TextRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/Utf8.h"

namespace gh {

namespace {

bool isWide(char32_t cp) { return cp >= 0x2E80; }

}  // namespace

struct TextRenderer::Layout {
  std::vector<char32_t> text;
  std::vector<TTF_Font*> fonts;
  std::vector<int> fontOf;  // per character, an index into fonts
};

TextRenderer::TextRenderer() {
  ready_ = TTF_Init() == 0;
  if (!ready_) gh::log("TextRenderer: SDL_ttf failed to start: %s", TTF_GetError());
}

TextRenderer::~TextRenderer() {
  // Fonts are closed before TTF_Quit, which shuts down the library they depend on.
  for (auto& [key, font] : fonts_) {
    if (font.font) TTF_CloseFont(font.font);
  }
  if (ready_) TTF_Quit();
}

// Each font file is opened once (a large collection takes milliseconds to open) and set to the size
// asked for.
TTF_Font* TextRenderer::open(const FontFile& file, int size) {
  std::string key = file.path + "#" + std::to_string(file.index);
  auto it = fonts_.find(key);
  if (it == fonts_.end()) {
    // A font that fails to open is stored as null too, so it is logged once and not tried again.
    Font opened{TTF_OpenFontIndex(file.path.c_str(), size, file.index), size};
    if (!opened.font) gh::log("TextRenderer: cannot open font %s: %s", file.path.c_str(), TTF_GetError());
    it = fonts_.emplace(key, opened).first;
  }
  Font& font = it->second;
  if (font.font && font.size != size && TTF_SetFontSize(font.font, size) == 0) font.size = size;
  // If resizing failed, the font still has its old size; null makes fontsFor skip it rather than
  // set text at the wrong size.
  return font.size == size ? font.font : nullptr;
}

void TextRenderer::warmUp(const std::string& family) {
  TextStyle style;
  style.font = family;
  render("字a", style);
}

std::vector<TTF_Font*> TextRenderer::fontsFor(const std::string& family, int size) {
  std::vector<TTF_Font*> fonts;
  if (!ready_) return fonts;
  for (const FontFile& file : FontLocator::chainFor(family)) {
    if (TTF_Font* font = open(file, size)) fonts.push_back(font);
  }
  return fonts;
}

std::vector<int> TextRenderer::assignFonts(const std::vector<char32_t>& text,
                                           const std::vector<TTF_Font*>& fonts) const {
  auto provides = [](TTF_Font* font, char32_t cp) {
    // Newlines and spaces count as present in every font, so they never rule one out.
    return cp == '\n' || cp == ' ' || TTF_GlyphIsProvided32(font, cp) != 0;
  };
  for (size_t f = 0; f < fonts.size(); ++f) {
    if (std::all_of(text.begin(), text.end(), [&](char32_t cp) { return provides(fonts[f], cp); })) {
      return std::vector<int>(text.size(), static_cast<int>(f));
    }
  }
  // Characters that no font has keep index 0; the font list must not be empty, which render checks
  // first.
  std::vector<int> fontOf(text.size(), 0);
  for (size_t i = 0; i < text.size(); ++i) {
    for (size_t f = 0; f < fonts.size(); ++f) {
      if (provides(fonts[f], text[i])) {
        fontOf[i] = static_cast<int>(f);
        break;
      }
    }
  }
  return fontOf;
}

// Width in pixels of characters [begin, end), run by run of one font.
int TextRenderer::measure(const Layout& layout, size_t begin, size_t end) const {
  int width = 0;
  size_t runStart = begin;
  // Runs one step past the last character to flush the final run; testing i < end first keeps
  // fontOf[end] from being read. With fontOf 0, 0, 1 the runs are [0, 2) and [2, 3).
  for (size_t i = begin; i <= end; ++i) {
    if (i < end && layout.fontOf[i] == layout.fontOf[runStart]) continue;
    if (i > runStart) {
      std::string run = encodeUtf8(layout.text.data() + runStart, layout.text.data() + i);
      int w = 0, h = 0;
      if (TTF_SizeUTF8(layout.fonts[layout.fontOf[runStart]], run.c_str(), &w, &h) == 0) width += w;
    }
    runStart = i;
  }
  return width;
}

// Greedy wrapping: breaks after spaces and beside wide (CJK) characters; a word longer than the
// line is cut where it overflows. Newlines always break.
std::vector<TextRenderer::Line> TextRenderer::breakLines(const Layout& layout, int wrapWidth) const {
  const std::vector<char32_t>& text = layout.text;
  std::vector<Line> lines;
  size_t start = 0;
  size_t lastBreak = 0;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '\n') {
      lines.push_back({start, i});
      start = lastBreak = ++i;
      continue;
    }
    // A width of 0 turns wrapping off. Needing i > start moves the cut on by at least one
    // character, so a character wider than the box cannot stall the loop.
    if (wrapWidth > 0 && i > start && measure(layout, start, i + 1) > wrapWidth) {
      // If "ab cd" overflows at d, lastBreak is 3: the line is [0, 2) without its space, and
      // scanning goes back to c at 3.
      size_t cut = lastBreak > start ? lastBreak : i;
      size_t lineEnd = cut;
      while (lineEnd > start && text[lineEnd - 1] == ' ') --lineEnd;
      lines.push_back({start, lineEnd});
      while (cut < text.size() && text[cut] == ' ') ++cut;
      start = lastBreak = i = cut;
      continue;
    }
    if (text[i] == ' ' || isWide(text[i]) || (i + 1 < text.size() && isWide(text[i + 1]))) lastBreak = i + 1;
    ++i;
  }
  lines.push_back({start, text.size()});
  return lines;
}

void TextRenderer::drawLine(const Layout& layout, const Line& line, SDL_Surface* target, int x, int y,
                            int ascent) const {
  size_t runStart = line.begin;
  for (size_t i = line.begin; i <= line.end; ++i) {
    if (i < line.end && layout.fontOf[i] == layout.fontOf[runStart]) continue;
    if (i > runStart) {
      TTF_Font* font = layout.fonts[layout.fontOf[runStart]];
      std::string run = encodeUtf8(layout.text.data() + runStart, layout.text.data() + i);
      SurfacePtr glyphs(TTF_RenderUTF8_Blended(font, run.c_str(), SDL_Color{255, 255, 255, 255}));
      if (glyphs) {
        // Fonts differ in ascent, so each run is lowered to a shared baseline: with a line ascent
        // of 30, a font of ascent 24 starts 6 pixels lower.
        SDL_Rect at{x, y + ascent - TTF_FontAscent(font), glyphs->w, glyphs->h};
        SDL_SetSurfaceBlendMode(glyphs.get(), SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(glyphs.get(), nullptr, target, &at);
        x += glyphs->w;
      }
    }
    runStart = i;
  }
}

SurfacePtr TextRenderer::render(const std::string& utf8, const TextStyle& style) {
  Layout layout;
  layout.text = decodeUtf8(utf8);
  layout.fonts = fontsFor(style.font, std::max(1, static_cast<int>(std::lround(style.size))));
  if (layout.fonts.empty()) return nullptr;
  layout.fontOf = assignFonts(layout.text, layout.fonts);

  // Wrapping rounds the width down while the box rounds it up: 200.5 wraps at 200 in a box of 201.
  std::vector<Line> lines = breakLines(layout, static_cast<int>(std::floor(style.dimensions.width)));
  int lineHeight = 0, ascent = 0;
  for (TTF_Font* font : layout.fonts) {
    lineHeight = std::max(lineHeight, TTF_FontLineSkip(font));
    ascent = std::max(ascent, TTF_FontAscent(font));
  }
  // breakLines returns one empty line for an empty text; dropping it makes the text height 0, so
  // without set dimensions the result is null.
  if (layout.text.empty()) lines.clear();
  std::vector<int> widths;
  int textWidth = 0;
  for (const Line& line : lines) {
    widths.push_back(measure(layout, line.begin, line.end));
    textWidth = std::max(textWidth, widths.back());
  }
  int textHeight = static_cast<int>(lines.size()) * lineHeight;
  int boxWidth = style.dimensions.width > 0 ? static_cast<int>(std::ceil(style.dimensions.width)) : textWidth;
  int boxHeight =
      style.dimensions.height > 0 ? static_cast<int>(std::ceil(style.dimensions.height)) : textHeight;
  if (boxWidth <= 0 || boxHeight <= 0) return nullptr;

  SurfacePtr surface = makeArgbSurface(boxWidth, boxHeight);
  if (!surface) return nullptr;
  // White with no coverage, so blended glyph edges stay white and only their alpha fades.
  SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 0));
  int y = 0;
  // Negative when the text is taller than the box: 60 in 40 gives -10, and the blit cuts off what
  // falls outside.
  if (style.valign == TextVAlign::Center) y = (boxHeight - textHeight) / 2;
  if (style.valign == TextVAlign::Bottom) y = boxHeight - textHeight;
  for (size_t n = 0; n < lines.size(); ++n, y += lineHeight) {
    int x = 0;
    if (style.align == TextAlign::Center) x = (boxWidth - widths[n]) / 2;
    if (style.align == TextAlign::Right) x = boxWidth - widths[n];
    drawLine(layout, lines[n], surface.get(), x, y, ascent);
  }
  return surface;
}

}  // namespace gh

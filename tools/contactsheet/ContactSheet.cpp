/*
 * Builds one large surface and fills it cell by cell: each picture is loaded, converted to a
 * common 32-bit format, shrunk by averaging and drawn with its caption. makeContactSheet works out
 * the grid and owns the font, while drawCell does the work for one picture. The first picture that
 * cannot be loaded ends the whole sheet. SDL_ttf must be started before the sheet is made.
 */
#include "ContactSheet.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

#include "platform/sdl/FontLocator.h"

namespace {

// Shared by the pictures, thumbnails and sheet. The pixel code reads 32-bit values, and the fill
// colours below are written in this layout, so a change here affects them all.
constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;
constexpr Uint32 kBackground = 0xFF2B2F36;
constexpr Uint32 kBorder = 0xFF5A616C;
constexpr SDL_Color kCaptionColour{230, 232, 236, 255};
constexpr int kCaptionPoints = 13;

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// A null pointer may be wrapped too: unique_ptr does not call its deleter for it.
Surface surface(SDL_Surface* raw) { return Surface(raw, SDL_FreeSurface); }

// pitch is the row length in bytes and may include padding, so rows are stepped by pitch / 4 and
// not by the width.
Uint32 pixel(const SDL_Surface* s, int x, int y) {
  return static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
}

// The mean of the source pixels that fall on target pixel (x, y).
Uint32 averageOf(const SDL_Surface* source, int x, int y, int width, int height) {
  // Shrinking 10 columns to 4, target 1 covers source columns 2 to 4 (10 / 4 = 2, 20 / 4 = 5, end
  // excluded). The max keeps at least one source pixel when the picture is enlarged, which also
  // keeps count above zero.
  const int x0 = x * source->w / width, x1 = std::max(x0 + 1, (x + 1) * source->w / width);
  const int y0 = y * source->h / height, y1 = std::max(y0 + 1, (y + 1) * source->h / height);
  Uint32 sums[4] = {0, 0, 0, 0};
  for (int sy = y0; sy < y1; ++sy) {
    for (int sx = x0; sx < x1; ++sx) {
      const Uint32 p = pixel(source, sx, sy);
      // Sums the four 8-bit channels apart, alpha included. A 32-bit sum has room for about 16.8
      // million source pixels per target pixel.
      for (int c = 0; c < 4; ++c) sums[c] += (p >> (8 * c)) & 0xFF;
    }
  }
  const Uint32 count = static_cast<Uint32>((x1 - x0) * (y1 - y0));
  Uint32 mean = 0;
  for (int c = 0; c < 4; ++c) mean |= (sums[c] / count) << (8 * c);
  return mean;
}

// The picture scaled down by area averaging to fit width x height, its proportions kept.
Surface thumbnail(const SDL_Surface* source, int width, int height) {
  // The tighter side decides: 1920 x 1080 in 180 x 320 has scale 0.09375 and becomes 180 x 101.
  // Small pictures are enlarged.
  const double scale = std::min(1.0 * width / source->w, 1.0 * height / source->h);
  // At least one pixel, since a very long, thin picture would otherwise round down to nothing.
  const int w = std::max(1, static_cast<int>(source->w * scale));
  const int h = std::max(1, static_cast<int>(source->h * scale));
  Surface thumb = surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kFormat));
  Uint32* out = static_cast<Uint32*>(thumb->pixels);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out[y * (thumb->pitch / 4) + x] = averageOf(source, x, y, w, h);
  return thumb;
}

// Converts whatever the file holds to kFormat, which pixel() depends on. The result is null when
// the file cannot be read.
Surface loadPicture(const std::string& path) {
  Surface loaded = surface(IMG_Load(path.c_str()));
  if (!loaded) {
    std::fprintf(stderr, "contactsheet: cannot read %s: %s\n", path.c_str(), IMG_GetError());
    return loaded;
  }
  return surface(SDL_ConvertSurfaceFormat(loaded.get(), kFormat, 0));
}

// The caller closes the font. The index picks the face, as one font file can hold several.
TTF_Font* openCaptionFont() {
  const std::optional<gh::FontFile> file = gh::FontLocator::match("DejaVu Sans");
  TTF_Font* font = file ? TTF_OpenFontIndex(file->path.c_str(), kCaptionPoints, file->index) : nullptr;
  if (!font) std::fprintf(stderr, "contactsheet: no font for the captions\n");
  return font;
}

// One cell: the thumbnail in a frame at the top, the caption centred under it.
bool drawCell(SDL_Surface* sheet, const std::string& path, TTF_Font* font, const SheetLayout& layout,
              SDL_Rect cell) {
  Surface picture = loadPicture(path);
  if (!picture) return false;
  Surface thumb = thumbnail(picture.get(), layout.thumbWidth, layout.thumbHeight);
  SDL_Rect place{cell.x + (layout.thumbWidth - thumb->w) / 2, cell.y, thumb->w, thumb->h};
  // One pixel larger on each side and drawn first, so the thumbnail leaves just the border
  // showing.
  SDL_Rect frame{place.x - 1, place.y - 1, place.w + 2, place.h + 2};
  SDL_FillRect(sheet, &frame, kBorder);
  SDL_BlitSurface(thumb.get(), nullptr, sheet, &place);
  Surface caption = surface(TTF_RenderUTF8_Blended(font, captionOf(path).c_str(), kCaptionColour));
  // A caption that cannot be rendered does not fail the sheet; the cell simply goes without.
  if (!caption) return true;
  // A caption wider than the thumbnail loses its right end: of 230 pixels the first 180 are drawn.
  const int width = std::min(caption->w, layout.thumbWidth);
  SDL_Rect from{0, 0, width, caption->h};
  SDL_Rect to{cell.x + (layout.thumbWidth - width) / 2, cell.y + layout.thumbHeight + 4, width, caption->h};
  SDL_BlitSurface(caption.get(), &from, sheet, &to);
  return true;
}

}  // namespace

// The folder goes first, so a dot in its name does no harm. Only the last extension is cut:
// a/shot.01.png gives shot.01.
std::string captionOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = name.find_last_of('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

// The caller owns the returned surface and must free it.
SDL_Surface* makeContactSheet(const std::vector<std::string>& pictures, const SheetLayout& layout) {
  TTF_Font* font = openCaptionFont();
  if (!font) return nullptr;
  const int count = static_cast<int>(pictures.size());
  // No more columns than pictures, and at least one so that an empty list does not divide by zero.
  const int columns = std::max(1, std::min(layout.columns, count));
  // Rounds up: 10 pictures in 4 columns need 13 / 4 = 3 rows.
  const int rows = (count + columns - 1) / columns;
  const int cellWidth = layout.thumbWidth + layout.gap;
  const int cellHeight = layout.thumbHeight + layout.captionHeight + layout.gap;
  // Each cell includes one gap; the extra one completes the margin around the grid.
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, columns * cellWidth + layout.gap,
                                                      rows * cellHeight + layout.gap, 32, kFormat);
  SDL_FillRect(sheet, nullptr, kBackground);
  bool ok = true;
  for (int i = 0; i < count && ok; ++i) {
    SDL_Rect cell{layout.gap + (i % columns) * cellWidth, layout.gap + (i / columns) * cellHeight, 0, 0};
    ok = drawCell(sheet, pictures[i], font, layout, cell);
  }
  TTF_CloseFont(font);
  if (ok) return sheet;
  SDL_FreeSurface(sheet);
  return nullptr;
}

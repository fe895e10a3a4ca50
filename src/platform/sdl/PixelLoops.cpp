/*
 * Draws fills and picture copies straight into 32-bit ARGB pixels. An upright copy works out one
 * table of source columns, reuses it for each row and picks the cheapest row routine: memcpy,
 * plain or tinted. A mapped copy instead computes a texel for each pixel within a narrowed span.
 * With SSE2, rows go through four-pixel groups first and scalar code finishes the remainder, so
 * both paths must round alike. Without it, the group functions handle nothing and the scalar loops
 * do the whole row.
 */
#include "platform/sdl/PixelLoops.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace gh {

namespace {

// Selects two channels 16 bits apart, leaving each room for a product of two 8-bit values.
constexpr Uint32 kRedBlue = 0x00FF00FF;

// X / 255, rounded, for X up to 255 * 255 (each 16-bit half of a packed pair at once).
Uint32 divide255Pair(Uint32 x) {
  // The largest half, 65025, grows to 65153 and then 65407, so nothing carries into the
  // neighbouring half.
  x += 0x00800080;
  return ((x + ((x >> 8) & kRedBlue)) >> 8) & kRedBlue;
}

Uint32 divide255(Uint32 x) {
  // Adding 128 rounds to nearest, and adding x / 256 corrects dividing by 256 in place of 255: 382
  // gives 1, 383 gives 2.
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// Source over destination for a straight-alpha colour S of opacity ALPHA; alpha adds up as in SDL.
Uint32 blend(Uint32 d, Uint32 s, Uint32 alpha) {
  // ALPHA must be at most 255; the two weights then add up to 255, which keeps each sum within
  // divide255Pair's range.
  const Uint32 rest = 255 - alpha;
  const Uint32 redBlue = divide255Pair((s & kRedBlue) * alpha + (d & kRedBlue) * rest);
  // The source's alpha byte is replaced by 255, so the result is ALPHA plus the uncovered share of
  // the old alpha: 128 over an opaque pixel stays 255.
  const Uint32 alphaGreen =
      divide255Pair((((s >> 8) & 0xFF) | 0x00FF0000) * alpha + ((d >> 8) & kRedBlue) * rest);
  return (alphaGreen << 8) | redBlue;
}

Uint32* row(SDL_Surface& surface, int y) {
  // The pitch is in bytes and may include padding, so the step is taken before the cast to pixels.
  return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface.pixels) + y * surface.pitch);
}

const Uint32* row(const SDL_Surface& surface, int y) {
  return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) + y * surface.pitch);
}

// The texel index under each of COUNT pixels from FIRST along an axis: pixel centres mapped from
// the target span onto the source span, clamped to the texels that span touches.
void nearestTexels(int first, int count, float to, float toSize, float from, float fromSize, bool flip,
                   int limit, int* texels) {
  // Sampling stays within the source span, so a copy does not pick up neighbouring texels of a
  // larger picture: start 10 and size 4 allow 10 to 13.
  const int low = std::clamp(static_cast<int>(std::floor(from)), 0, limit - 1);
  const int high = std::clamp(static_cast<int>(std::ceil(from + fromSize)) - 1, low, limit - 1);
  // TOSIZE is not zero here, because a target without width or height covers no pixel and
  // copyPixels returns early.
  const float step = fromSize / toSize;
  for (int i = 0; i < count; ++i) {
    // Two texels over four pixels give offsets 0.25, 0.75, 1.25 and 1.75, hence texels 0, 0, 1, 1;
    // flipped, 1, 1, 0, 0.
    float offset = (static_cast<float>(first + i) + 0.5f - to) * step;
    float u = flip ? from + fromSize - offset : from + offset;
    texels[i] = std::clamp(static_cast<int>(std::floor(u)), low, high);
  }
}

Uint32 modulate(Uint32 s, Color4B tint) {
  // A tint channel of 255 leaves its channel unchanged, since 255 * v / 255 is v.
  const Uint32 a = divide255((s >> 24) * tint.a), r = divide255(((s >> 16) & 0xFF) * tint.r);
  const Uint32 g = divide255(((s >> 8) & 0xFF) * tint.g), b = divide255((s & 0xFF) * tint.b);
  return (a << 24) | (r << 16) | (g << 8) | b;
}

#if defined(__SSE2__)
// Four pixels at a time, two per register of 16-bit lanes (blue, green, red, alpha).
constexpr int kLanes = 4;

__m128i divide255(__m128i x) {
  // Same rounding as the scalar version; the unsigned lanes peak at 65407, so they do not wrap.
  x = _mm_add_epi16(x, _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

__m128i alphaOf(__m128i wide) {
  // Copies lane 3 of each pixel over its four lanes, so one multiply weights all channels by that
  // pixel's alpha.
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(wide, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

// Source over destination for two widened pixels; the source's alpha lanes are ignored.
__m128i blendWide(__m128i d, __m128i s, __m128i alpha) {
  // Forces the alpha lanes to 255, as the scalar blend does, so that alpha is not multiplied by
  // itself.
  const __m128i opaqueLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
  const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
  return divide255(
      _mm_add_epi16(_mm_mullo_epi16(_mm_or_si128(s, opaqueLanes), alpha), _mm_mullo_epi16(d, rest)));
}

__m128i blend4(__m128i d, __m128i s) {
  const __m128i zero = _mm_setzero_si128();
  // Interleaving with zeros widens each byte to a 16-bit lane, two pixels per register.
  const __m128i sLow = _mm_unpacklo_epi8(s, zero), sHigh = _mm_unpackhi_epi8(s, zero);
  const __m128i low = blendWide(_mm_unpacklo_epi8(d, zero), sLow, alphaOf(sLow));
  const __m128i high = blendWide(_mm_unpackhi_epi8(d, zero), sHigh, alphaOf(sHigh));
  return _mm_packus_epi16(low, high);
}

__m128i modulate4(__m128i s, __m128i tintWide) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i low = divide255(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), tintWide));
  const __m128i high = divide255(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), tintWide));
  return _mm_packus_epi16(low, high);
}

// Whether the alpha bytes of four pixels all equal ALPHA's.
bool alphasAre(__m128i s, __m128i alpha) {
  // ALPHA must be zero outside its alpha bytes, because the colour bits are masked off before
  // whole pixels are compared.
  const __m128i alphaBytes = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alphaBytes), alpha)) == 0xFFFF;
}

// Handles whole groups of four and returns how many pixels that was, leaving up to three to
// copyRow. STRAIGHT promises consecutive columns, so four texels can be loaded at once.
template <bool kTinted>
int copyLanes(Uint32* to, const Uint32* from, const int* columns, bool straight, int count, Color4B tint) {
  // The arguments run from the highest lane down, which puts blue in lane 0 to match a widened
  // pixel.
  const __m128i tintWide = _mm_set_epi16(tint.a, tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b);
  int i = 0;
  for (; i + kLanes <= count; i += kLanes) {
    __m128i s = straight ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + columns[i]))
                         : _mm_set_epi32(
                               static_cast<int>(from[columns[i + 3]]), static_cast<int>(from[columns[i + 2]]),
                               static_cast<int>(from[columns[i + 1]]), static_cast<int>(from[columns[i]]));
    if constexpr (kTinted) s = modulate4(s, tintWide);
    __m128i* target = reinterpret_cast<__m128i*>(to + i);
    // Four opaque pixels overwrite the target and four transparent ones leave it alone. A mixed
    // group is blended whole, which is exact at both ends: alpha 255 gives the source and 0 keeps
    // the target.
    if (alphasAre(s, _mm_set1_epi32(static_cast<int>(0xFF000000u)))) {
      _mm_storeu_si128(target, s);
    } else if (!alphasAre(s, _mm_setzero_si128())) {
      _mm_storeu_si128(target, blend4(_mm_loadu_si128(target), s));
    }
  }
  return i;
}

int fillLanes(Uint32* pixels, int count, Uint32 colour, Uint32 alpha) {
  const __m128i zero = _mm_setzero_si128();
  // The colour's own alpha byte becomes 255 because ALPHA is already the weight.
  const __m128i wide = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(colour | 0xFF000000u)), zero);
  const __m128i alphas = _mm_set1_epi16(static_cast<short>(alpha));
  const __m128i rest = _mm_set1_epi16(static_cast<short>(255 - alpha));
  // The source is the same for each pixel, so its weighted part is computed once and serves both
  // halves of a group.
  const __m128i source = _mm_mullo_epi16(wide, alphas);
  int i = 0;
  for (; i + kLanes <= count; i += kLanes) {
    __m128i* target = reinterpret_cast<__m128i*>(pixels + i);
    const __m128i d = _mm_loadu_si128(target);
    const __m128i low = divide255(_mm_add_epi16(source, _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), rest)));
    const __m128i high = divide255(_mm_add_epi16(source, _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), rest)));
    _mm_storeu_si128(target, _mm_packus_epi16(low, high));
  }
  return i;
}
#else
template <bool kTinted>
int copyLanes(Uint32*, const Uint32*, const int*, bool, int, Color4B) {
  return 0;
}

int fillLanes(Uint32*, int, Uint32, Uint32) { return 0; }
#endif

template <bool kTinted>
void copyRow(Uint32* to, const Uint32* from, const int* columns, bool straight, int count, Color4B tint) {
  // Starts where the groups ended: with SSE2, a row of 10 leaves pixels 8 and 9 to this loop.
  for (int i = copyLanes<kTinted>(to, from, columns, straight, count, tint); i < count; ++i) {
    Uint32 s = from[columns[i]];
    if constexpr (kTinted) s = modulate(s, tint);
    const Uint32 alpha = s >> 24;
    if (alpha == 255) {
      to[i] = s;
    } else if (alpha != 0) {
      to[i] = blend(to[i], s, alpha);
    }
  }
}

}  // namespace

SDL_Rect coveredPixels(const SDL_FRect& rect, const SDL_Rect& clip) {
  // Finds the first pixel whose centre is at or past the edge: 1.5 gives pixel 1, 1.6 gives pixel
  // 2. The far edges use the same formula as exclusive bounds, so rectangles that share an edge do
  // not draw a pixel twice.
  const int left = std::max(clip.x, static_cast<int>(std::ceil(rect.x - 0.5f)));
  const int top = std::max(clip.y, static_cast<int>(std::ceil(rect.y - 0.5f)));
  const int right = std::min(clip.x + clip.w, static_cast<int>(std::ceil(rect.x + rect.w - 0.5f)));
  const int bottom = std::min(clip.y + clip.h, static_cast<int>(std::ceil(rect.y + rect.h - 0.5f)));
  if (right <= left || bottom <= top) return SDL_Rect{0, 0, 0, 0};
  return SDL_Rect{left, top, right - left, bottom - top};
}

void fillPixels(SDL_Surface& target, const SDL_Rect& area, Color4B color) {
  const Uint32 s = (Uint32{color.a} << 24) | (Uint32{color.r} << 16) | (Uint32{color.g} << 8) | color.b;
  for (int y = area.y; y < area.y + area.h; ++y) {
    Uint32* pixels = row(target, y) + area.x;
    // An opaque colour hides what is below, so no blending is needed.
    if (color.a == 255) {
      std::fill_n(pixels, area.w, s);
      continue;
    }
    for (int x = fillLanes(pixels, area.w, s, color.a); x < area.w; ++x)
      pixels[x] = blend(pixels[x], s, color.a);
  }
}

void copyPixels(SDL_Surface& target, const SDL_Rect& clip, const SDL_Surface& picture, bool opaque,
                const UprightCopy& copy, std::vector<int>& columns) {
  const SDL_Rect area = coveredPixels(copy.to, clip);
  // An empty area comes back as 0 x 0, so testing its width is enough; it also keeps columns
  // non-empty for front() and back() below.
  if (area.w <= 0 || copy.from.w <= 0 || copy.from.h <= 0) return;
  columns.resize(static_cast<size_t>(area.w));
  nearestTexels(area.x, area.w, copy.to.x, copy.to.w, copy.from.x, copy.from.w, copy.flipX, picture.w,
                columns.data());
  const bool tinted = copy.tint.r != 255 || copy.tint.g != 255 || copy.tint.b != 255 || copy.tint.a != 255;
  // One texel per pixel: five pixels starting at column 10 must end at column 14.
  const bool straight = !copy.flipX && columns.back() - columns.front() == area.w - 1;
  for (int y = area.y; y < area.y + area.h; ++y) {
    int texelRow = 0;
    nearestTexels(y, 1, copy.to.y, copy.to.h, copy.from.y, copy.from.h, copy.flipY, picture.h, &texelRow);
    const Uint32* from = row(picture, texelRow);
    Uint32* to = row(target, y) + area.x;
    // Tint is tested first, as a tinted row must be recomputed even when the picture is opaque.
    // The memcpy overwrites without blending, so it needs opaque texels in consecutive columns.
    if (tinted) {
      copyRow<true>(to, from, columns.data(), straight, area.w, copy.tint);
    } else if (opaque && straight) {
      std::memcpy(to, from + columns.front(), static_cast<size_t>(area.w) * sizeof(Uint32));
    } else {
      copyRow<false>(to, from, columns.data(), straight, area.w, copy.tint);
    }
  }
}

namespace {

// Narrows [first, last) to the pixels whose centres c give LOW <= start + step c < HIGH.
void narrowSpan(float start, float step, float low, float high, int& first, int& last) {
  // The coordinate is constant along the row, so the span is kept or emptied whole, and the
  // division below is avoided.
  if (step == 0) {
    if (start < low || start >= high) last = first;
    return;
  }
  float from = (low - start) / step, to = (high - start) / step;
  // With a negative step the row meets HIGH before LOW.
  if (step < 0) std::swap(from, to);
  // One pixel of slack each way: the exact test per pixel decides. The bounds are held to the span
  // before they become ints, as a near-zero step sends them far outside any int.
  const float lowest = static_cast<float>(first), highest = static_cast<float>(last);
  // Start 0, step 0.5 and range 2 to 4 cross at 4 and 8, giving the span [2, 9) around the exact
  // pixels 4 to 7.
  first = static_cast<int>(std::clamp(std::floor(from - 0.5f) - 1, lowest, highest));
  last = static_cast<int>(std::clamp(std::ceil(to - 0.5f) + 1, lowest, highest));
}

}  // namespace

void copyMappedPixels(SDL_Surface& target, const SDL_Rect& clip, const SDL_Surface& picture,
                      const MappedCopy& copy) {
  const SDL_Rect area = coveredPixels(copy.bounds, clip);
  const float left = copy.from.x, right = copy.from.x + copy.from.w;
  const float top = copy.from.y, bottom = copy.from.y + copy.from.h;
  const bool tinted = copy.tint.r != 255 || copy.tint.g != 255 || copy.tint.b != 255 || copy.tint.a != 255;
  for (int y = area.y; y < area.y + area.h; ++y) {
    const float centreY = static_cast<float>(y) + 0.5f;
    // Only x changes along a row, so the y part of the map is computed once.
    const float uRow = copy.u0 + copy.uPerY * centreY, vRow = copy.v0 + copy.vPerY * centreY;
    int first = area.x, last = area.x + area.w;
    narrowSpan(uRow, copy.uPerX, left, right, first, last);
    // Works on the span already narrowed by u, leaving pixels that may satisfy both ranges.
    narrowSpan(vRow, copy.vPerX, top, bottom, first, last);
    Uint32* to = row(target, y);
    for (int x = first; x < last; ++x) {
      const float centreX = static_cast<float>(x) + 0.5f;
      const float u = uRow + copy.uPerX * centreX, v = vRow + copy.vPerX * centreX;
      // Drops the slack pixels from narrowSpan; the far edges are exclusive.
      if (u < left || u >= right || v < top || v >= bottom) continue;
      // Guards against a source rectangle that reaches past the picture.
      const int column = std::clamp(static_cast<int>(u), 0, picture.w - 1);
      Uint32 s = row(picture, std::clamp(static_cast<int>(v), 0, picture.h - 1))[column];
      if (tinted) s = modulate(s, copy.tint);
      const Uint32 alpha = s >> 24;
      if (alpha == 255) {
        to[x] = s;
      } else if (alpha != 0) {
        to[x] = blend(to[x], s, alpha);
      }
    }
  }
}

}  // namespace gh

#include "platform/sdl/PixelLoops.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace gh {

namespace {

// The small helpers of the span loops, inlined into every loop that uses them.
#define GH_INLINE inline __attribute__((always_inline))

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
GH_INLINE Uint32 blend(Uint32 d, Uint32 s, Uint32 alpha) {
  const Uint32 rest = 255 - alpha;
  const Uint32 redBlue = divide255Pair((s & kRedBlue) * alpha + (d & kRedBlue) * rest);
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

// Texel coordinates in fixed point, 16 bits of fraction: a span steps through them by adding.
constexpr int kFraction = 16;
constexpr double kOne = 1 << kFraction;

// A step must fit 32 bits: a picture shrunk so far that a pixel steps over more texels covers less
// than a pixel, and is left out.
constexpr double kMostStep = 32767;

// Held to a range that any int64_t holds, for coordinates far off the picture.
int64_t toFixed(double value) { return static_cast<int64_t>(std::clamp(value * kOne, -0x1p62, 0x1p62)); }

// The texels under a span of a mapped copy, one call per pixel from its left end.
struct MappedTexels {
  const Uint32* pixels;
  int pitch;  // in pixels
  int32_t u, v, du, dv;
  Uint32 operator()() {
    const Uint32 texel = pixels[(v >> kFraction) * pitch + (u >> kFraction)];
    u += du;
    v += dv;
    return texel;
  }
};

// The texel index under each of COUNT pixels from FIRST along an axis: pixel centres mapped from
// the target span onto the source span, clamped to the texels that span touches.
void nearestTexels(int first, int count, float to, float toSize, float from, float fromSize, bool flip,
                   int limit, int* texels) {
  const int low = std::clamp(static_cast<int>(std::floor(from)), 0, limit - 1);
  const int high = std::clamp(static_cast<int>(std::ceil(from + fromSize)) - 1, low, limit - 1);
  const float step = fromSize / toSize;
  for (int i = 0; i < count; ++i) {
    float offset = (static_cast<float>(first + i) + 0.5f - to) * step;
    float u = flip ? from + fromSize - offset : from + offset;
    // Held to the texels first, so the int is exact and its floor a compare away (no library call).
    u = std::clamp(u, static_cast<float>(low), static_cast<float>(high));
    const int whole = static_cast<int>(u);
    texels[i] = whole - (u < static_cast<float>(whole) ? 1 : 0);
  }
}

GH_INLINE Uint32 modulate(Uint32 s, Color4B tint) {
  const Uint32 a = divide255((s >> 24) * tint.a), r = divide255(((s >> 16) & 0xFF) * tint.r);
  const Uint32 g = divide255(((s >> 8) & 0xFF) * tint.g), b = divide255((s & 0xFF) * tint.b);
  return (a << 24) | (r << 16) | (g << 8) | b;
}

// How a tint changes the texels: not at all, only their opacity, or every channel.
enum class Tint { None, Fade, Full };

Tint tintOf(Color4B tint) {
  if (tint.r != 255 || tint.g != 255 || tint.b != 255) return Tint::Full;
  return tint.a != 255 ? Tint::Fade : Tint::None;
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

GH_INLINE __m128i blend4(__m128i d, __m128i s) {
  const __m128i zero = _mm_setzero_si128();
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

// Only the opacity of four pixels scaled by ALPHA (16-bit lanes): a fade's tint, cheaper than modulate4.
__m128i fade4(__m128i s, __m128i alpha) {
  const __m128i scaled = divide255(_mm_mullo_epi16(_mm_srli_epi32(s, 24), alpha));
  return _mm_or_si128(_mm_and_si128(s, _mm_set1_epi32(0x00FFFFFF)), _mm_slli_epi32(scaled, 24));
}

// Lays four tinted source pixels over the four target pixels at TARGET.
template <Tint kTint>
void putLanes(Uint32* target, __m128i s, __m128i tintWide) {
  if constexpr (kTint == Tint::Full) s = modulate4(s, tintWide);
  if constexpr (kTint == Tint::Fade) s = fade4(s, _mm_set1_epi32(_mm_extract_epi16(tintWide, 3)));
  __m128i* lanes = reinterpret_cast<__m128i*>(target);
  if (kTint != Tint::Fade && alphasAre(s, _mm_set1_epi32(static_cast<int>(0xFF000000u)))) {
    _mm_storeu_si128(lanes, s);
  } else if (!alphasAre(s, _mm_setzero_si128())) {
    _mm_storeu_si128(lanes, blend4(_mm_loadu_si128(lanes), s));
  }
}

__m128i wideTint(Color4B tint) {
  return _mm_set_epi16(tint.a, tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b);
}

template <Tint kTint>
int copyLanes(Uint32* to, const Uint32* from, const int* columns, bool straight, int count, Color4B tint) {
  const __m128i tintWide = wideTint(tint);
  int i = 0;
  for (; i + kLanes <= count; i += kLanes) {
    const __m128i s =
        straight
            ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + columns[i]))
            : _mm_set_epi32(static_cast<int>(from[columns[i + 3]]), static_cast<int>(from[columns[i + 2]]),
                            static_cast<int>(from[columns[i + 1]]), static_cast<int>(from[columns[i]]));
    putLanes<kTint>(to + i, s, tintWide);
  }
  return i;
}

// The texels of a mapped span four at a time; returns how many pixels it drew.
template <Tint kTint, typename Texels>
int mapLanes(Uint32* to, int count, Color4B tint, Texels& next) {
  const __m128i tintWide = wideTint(tint);
  int i = 0;
  for (; i + kLanes <= count; i += kLanes) {
    const Uint32 t0 = next(), t1 = next(), t2 = next(), t3 = next();
    putLanes<kTint>(
        to + i,
        _mm_set_epi32(static_cast<int>(t3), static_cast<int>(t2), static_cast<int>(t1), static_cast<int>(t0)),
        tintWide);
  }
  return i;
}

int fillLanes(Uint32* pixels, int count, Uint32 colour, Uint32 alpha) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i wide = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(colour | 0xFF000000u)), zero);
  const __m128i alphas = _mm_set1_epi16(static_cast<short>(alpha));
  const __m128i rest = _mm_set1_epi16(static_cast<short>(255 - alpha));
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
#if defined(__x86_64__)
// Eight pixels at a time where the processor has AVX2 (asked once): the same arithmetic as the
// four-lane code, and a gather for the texels of turned and scaled copies.
#define GH_AVX2 __attribute__((target("avx2")))
constexpr int kWideLanes = 8;

bool hasAvx2() {
  static const bool present = __builtin_cpu_supports("avx2");
  return present;
}

GH_AVX2 GH_INLINE __m256i divide255(__m256i x) {
  x = _mm256_add_epi16(x, _mm256_set1_epi16(128));
  return _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
}

GH_AVX2 GH_INLINE __m256i alphaOf(__m256i wide) {
  return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(wide, _MM_SHUFFLE(3, 3, 3, 3)),
                                _MM_SHUFFLE(3, 3, 3, 3));
}

GH_AVX2 GH_INLINE __m256i blendWide(__m256i d, __m256i s, __m256i alpha) {
  const __m256i opaqueLanes = _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0);
  const __m256i rest = _mm256_sub_epi16(_mm256_set1_epi16(255), alpha);
  return divide255(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_or_si256(s, opaqueLanes), alpha),
                                    _mm256_mullo_epi16(d, rest)));
}

GH_AVX2 GH_INLINE __m256i blend8(__m256i d, __m256i s) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i sLow = _mm256_unpacklo_epi8(s, zero), sHigh = _mm256_unpackhi_epi8(s, zero);
  const __m256i low = blendWide(_mm256_unpacklo_epi8(d, zero), sLow, alphaOf(sLow));
  const __m256i high = blendWide(_mm256_unpackhi_epi8(d, zero), sHigh, alphaOf(sHigh));
  return _mm256_packus_epi16(low, high);
}

GH_AVX2 GH_INLINE __m256i modulate8(__m256i s, Color4B tint) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i tintWide = _mm256_set_epi16(tint.a, tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b,
                                            tint.a, tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b);
  const __m256i low = divide255(_mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), tintWide));
  const __m256i high = divide255(_mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), tintWide));
  return _mm256_packus_epi16(low, high);
}

GH_AVX2 GH_INLINE __m256i fade8(__m256i s, Color4B tint) {
  const __m256i scaled = divide255(_mm256_mullo_epi16(_mm256_srli_epi32(s, 24), _mm256_set1_epi32(tint.a)));
  return _mm256_or_si256(_mm256_and_si256(s, _mm256_set1_epi32(0x00FFFFFF)), _mm256_slli_epi32(scaled, 24));
}

GH_AVX2 GH_INLINE bool alphasAre(__m256i s, __m256i alpha) {
  const __m256i alphaBytes = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  return _mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(s, alphaBytes), alpha)) == -1;
}

template <Tint kTint>
GH_AVX2 GH_INLINE void putWide(Uint32* target, __m256i s, Color4B tint) {
  if constexpr (kTint == Tint::Full) s = modulate8(s, tint);
  if constexpr (kTint == Tint::Fade) s = fade8(s, tint);
  __m256i* lanes = reinterpret_cast<__m256i*>(target);
  if (kTint != Tint::Fade && alphasAre(s, _mm256_set1_epi32(static_cast<int>(0xFF000000u)))) {
    _mm256_storeu_si256(lanes, s);
  } else if (!alphasAre(s, _mm256_setzero_si256())) {
    _mm256_storeu_si256(lanes, blend8(_mm256_loadu_si256(lanes), s));
  }
}

template <Tint kTint>
GH_AVX2 int copyWide(Uint32* to, const Uint32* from, const int* columns, bool straight, int count,
                     Color4B tint) {
  int i = 0;
  for (; i + kWideLanes <= count; i += kWideLanes) {
    const int* at = columns + i;
    const __m256i s = straight
                          ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + at[0]))
                          : _mm256_setr_epi32(static_cast<int>(from[at[0]]), static_cast<int>(from[at[1]]),
                                              static_cast<int>(from[at[2]]), static_cast<int>(from[at[3]]),
                                              static_cast<int>(from[at[4]]), static_cast<int>(from[at[5]]),
                                              static_cast<int>(from[at[6]]), static_cast<int>(from[at[7]]));
    putWide<kTint>(to + i, s, tint);
  }
  return i;
}

template <Tint kTint>
GH_AVX2 int mapWide(Uint32* to, int count, Color4B tint, MappedTexels& texels) {
  const __m256i steps = _mm256_set_epi32(7, 6, 5, 4, 3, 2, 1, 0);
  __m256i u =
      _mm256_add_epi32(_mm256_set1_epi32(texels.u), _mm256_mullo_epi32(steps, _mm256_set1_epi32(texels.du)));
  __m256i v =
      _mm256_add_epi32(_mm256_set1_epi32(texels.v), _mm256_mullo_epi32(steps, _mm256_set1_epi32(texels.dv)));
  const __m256i du = _mm256_set1_epi32(texels.du * kWideLanes),
                dv = _mm256_set1_epi32(texels.dv * kWideLanes);
  const __m256i pitch = _mm256_set1_epi32(texels.pitch);
  int i = 0;
  for (; i + kWideLanes <= count; i += kWideLanes) {
    const __m256i index = _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srai_epi32(v, kFraction), pitch),
                                           _mm256_srai_epi32(u, kFraction));
    putWide<kTint>(to + i, _mm256_i32gather_epi32(reinterpret_cast<const int*>(texels.pixels), index, 4),
                   tint);
    u = _mm256_add_epi32(u, du);
    v = _mm256_add_epi32(v, dv);
  }
  texels.u += texels.du * i;
  texels.v += texels.dv * i;
  return i;
}
#endif  // __x86_64__
#else
template <Tint kTint>
int copyLanes(Uint32*, const Uint32*, const int*, bool, int, Color4B) {
  return 0;
}

template <Tint kTint, typename Texels>
int mapLanes(Uint32*, int, Color4B, Texels&) {
  return 0;
}

int fillLanes(Uint32*, int, Uint32, Uint32) { return 0; }
#endif  // __SSE2__
#if !defined(__SSE2__) || !defined(__x86_64__)
// No eight-lane path: the wide loops do nothing and the narrower ones do the work.
bool hasAvx2() { return false; }

template <Tint kTint>
int copyWide(Uint32*, const Uint32*, const int*, bool, int, Color4B) {
  return 0;
}

template <Tint kTint>
int mapWide(Uint32*, int, Color4B, MappedTexels&) {
  return 0;
}
#endif

// Lays one source pixel, tinted, over the target pixel.
template <Tint kTint>
void put(Uint32& to, Uint32 s, Color4B tint) {
  if constexpr (kTint != Tint::None) s = modulate(s, tint);
  const Uint32 alpha = s >> 24;
  if (alpha == 255) {
    to = s;
  } else if (alpha != 0) {
    to = blend(to, s, alpha);
  }
}

template <Tint kTint>
void copyRow(Uint32* to, const Uint32* from, const int* columns, bool straight, int count, Color4B tint) {
  int i = hasAvx2() ? copyWide<kTint>(to, from, columns, straight, count, tint) : 0;
  i += copyLanes<kTint>(to + i, from, columns + i, straight, count - i, tint);
  for (; i < count; ++i) put<kTint>(to[i], from[columns[i]], tint);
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
  if (area.w <= 0 || copy.from.w <= 0 || copy.from.h <= 0) return;
  columns.resize(static_cast<size_t>(area.w));
  nearestTexels(area.x, area.w, copy.to.x, copy.to.w, copy.from.x, copy.from.w, copy.flipX, picture.w,
                columns.data());
  const Tint tint = tintOf(copy.tint);
  const bool straight = !copy.flipX && columns.back() - columns.front() == area.w - 1;
  for (int y = area.y; y < area.y + area.h; ++y) {
    int texelRow = 0;
    nearestTexels(y, 1, copy.to.y, copy.to.h, copy.from.y, copy.from.h, copy.flipY, picture.h, &texelRow);
    const Uint32* from = row(picture, texelRow);
    Uint32* to = row(target, y) + area.x;
    if (tint == Tint::Full) {
      copyRow<Tint::Full>(to, from, columns.data(), straight, area.w, copy.tint);
    } else if (tint == Tint::Fade) {
      copyRow<Tint::Fade>(to, from, columns.data(), straight, area.w, copy.tint);
    } else if (opaque && straight) {
      std::memcpy(to, from + columns.front(), static_cast<size_t>(area.w) * sizeof(Uint32));
    } else {
      copyRow<Tint::None>(to, from, columns.data(), straight, area.w, copy.tint);
    }
  }
}

namespace {

// One texel coordinate along a frame row, start + step x, which must stay within [low, high).
struct Axis {
  float step, inverse, low, high;
  Axis(float step, double low, double high)
      : step(step),
        inverse(step != 0 ? 1 / step : 0),
        low(static_cast<float>(low)),
        high(static_cast<float>(high)) {}
};

// Narrows [first, last) to the pixels whose centres c give LOW <= start + step c < HIGH, give or
// take two pixels: the exact test of the stepped coordinates decides. The bounds are held to the
// span before they become ints, as a near-zero step sends them far outside any int.
void narrowSpan(float start, const Axis& axis, int& first, int& last) {
  if (axis.step == 0) {
    if (start < axis.low || start >= axis.high) last = first;
    return;
  }
  float from = (axis.low - start) * axis.inverse, to = (axis.high - start) * axis.inverse;
  if (axis.step < 0) std::swap(from, to);
  const float lowest = static_cast<float>(first), highest = static_cast<float>(last);
  first = static_cast<int>(std::clamp(from - 2.5f, lowest, highest));
  last = static_cast<int>(std::clamp(to + 2.5f, lowest, highest));
}

}  // namespace

namespace {

template <Tint kTint>
void mapRow(Uint32* to, int count, Color4B tint, MappedTexels& texels) {
  int i = hasAvx2() ? mapWide<kTint>(to, count, tint, texels) : 0;
  i += mapLanes<kTint>(to + i, count - i, tint, texels);
  for (; i < count; ++i) put<kTint>(to[i], texels(), tint);
}

}  // namespace

void copyMappedPixels(SDL_Surface& target, const SDL_Rect& clip, const SDL_Surface& picture,
                      const MappedCopy& copy) {
  const SDL_Rect area = coveredPixels(copy.bounds, clip);
  // The source rectangle, held to the picture, in fixed point.
  const double left = std::max(0.0f, copy.from.x),
               right = std::min<double>(picture.w, copy.from.x + copy.from.w);
  const double top = std::max(0.0f, copy.from.y),
               bottom = std::min<double>(picture.h, copy.from.y + copy.from.h);
  if (area.w <= 0 || right <= left || bottom <= top) return;
  if (std::fabs(copy.uPerX) >= kMostStep || std::fabs(copy.vPerX) >= kMostStep) return;
  const int64_t leftFx = toFixed(left), rightFx = toFixed(right), topFx = toFixed(top),
                bottomFx = toFixed(bottom);
  const auto du = static_cast<int32_t>(toFixed(copy.uPerX)), dv = static_cast<int32_t>(toFixed(copy.vPerX));
  const auto inside = [&](int64_t u, int64_t v) {
    return u >= leftFx && u < rightFx && v >= topFx && v < bottomFx;
  };
  const Axis across(copy.uPerX, left, right), down(copy.vPerX, top, bottom);
  const Tint tint = tintOf(copy.tint);
  const Color4B tintColour = copy.tint;
  // Held in locals: the pixel stores below may alias anything, which would reload them each row.
  const double uPerX = copy.uPerX, vPerX = copy.vPerX, uPerY = copy.uPerY, vPerY = copy.vPerY;
  double uRow = copy.u0 + uPerY * (area.y + 0.5), vRow = copy.v0 + vPerY * (area.y + 0.5);
  const Uint32* pixels = static_cast<const Uint32*>(picture.pixels);
  const int pitch = picture.pitch / 4;
  for (int y = area.y; y < area.y + area.h; ++y, uRow += uPerY, vRow += vPerY) {
    int first = area.x, last = area.x + area.w;
    narrowSpan(static_cast<float>(uRow), across, first, last);
    narrowSpan(static_cast<float>(vRow), down, first, last);
    if (first >= last) continue;
    // The span's ends, cut once per row: the pixels whose stepped texel lies inside are a run.
    int64_t u = toFixed(uRow + uPerX * (first + 0.5)), v = toFixed(vRow + vPerX * (first + 0.5));
    while (first < last && !inside(u, v)) {
      ++first;
      u += du;
      v += dv;
    }
    while (last > first &&
           !inside(u + int64_t{du} * (last - 1 - first), v + int64_t{dv} * (last - 1 - first)))
      --last;
    if (first >= last) continue;
    MappedTexels texels{pixels, pitch, static_cast<int32_t>(u), static_cast<int32_t>(v), du, dv};
    Uint32* to = row(target, y) + first;
    const int count = last - first;
    if (tint == Tint::Full) {
      mapRow<Tint::Full>(to, count, tintColour, texels);
    } else if (tint == Tint::Fade) {
      mapRow<Tint::Fade>(to, count, tintColour, texels);
    } else {
      mapRow<Tint::None>(to, count, tintColour, texels);
    }
  }
}

}  // namespace gh

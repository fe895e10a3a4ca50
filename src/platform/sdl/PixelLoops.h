#pragma once
#include <SDL.h>

#include <vector>

#include "platform/Geometry.h"

namespace gh {

// Drawing straight into a 32-bit ARGB frame surface, for what SDL's software renderer does slowly:
// blended fills and scaled, tinted or translucent upright copies. Colours blend as SDL blends them
// (source over, straight alpha), rounded to the nearest level.

// An upright copy of a picture's source rectangle (texels) onto a target rectangle (frame pixels,
// rows from the top); either may have fractional sides. Each covered pixel takes its nearest texel.
struct UprightCopy {
  SDL_FRect from{};
  SDL_FRect to{};
  bool flipX = false;
  bool flipY = false;
  Color4B tint{255, 255, 255, 255};
};

// A picture's source rectangle laid on the frame by any affine map, given backwards: the texel
// coordinates at frame point (x, y) are u = u0 + uPerX x + uPerY y, v likewise. BOUNDS (frame
// pixels) holds the whole shape.
struct MappedCopy {
  SDL_FRect from{};
  SDL_FRect bounds{};
  float u0 = 0, uPerX = 0, uPerY = 0;
  float v0 = 0, vPerX = 0, vPerY = 0;
  Color4B tint{255, 255, 255, 255};
};

// The pixels whose centres lie inside RECT, cut to CLIP; empty (0 x 0) when there are none.
SDL_Rect coveredPixels(const SDL_FRect& rect, const SDL_Rect& clip);

// Lays COLOR over the pixels of AREA, which lies inside TARGET.
void fillPixels(SDL_Surface& target, const SDL_Rect& area, Color4B color);

// Draws COPY of PICTURE (ARGB8888) onto TARGET, cut to CLIP (inside TARGET). OPAQUE: every texel of
// the picture is fully opaque. COLUMNS is scratch space kept by the caller between copies.
void copyPixels(SDL_Surface& target, const SDL_Rect& clip, const SDL_Surface& picture, bool opaque,
                const UprightCopy& copy, std::vector<int>& columns);

// Draws COPY of PICTURE (ARGB8888) onto TARGET, cut to CLIP: each pixel whose centre maps inside
// the source rectangle takes the texel there.
void copyMappedPixels(SDL_Surface& target, const SDL_Rect& clip, const SDL_Surface& picture,
                      const MappedCopy& copy);

}  // namespace gh

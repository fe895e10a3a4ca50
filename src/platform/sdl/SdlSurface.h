#pragma once
#include <SDL.h>

#include <memory>

namespace gh {

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
// An owned SDL surface.
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A cleared 32-bit surface with straight (not premultiplied) alpha; null when out of memory.
inline SurfacePtr makeArgbSurface(int width, int height) {
  return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
}

}  // namespace gh

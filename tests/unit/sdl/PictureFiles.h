#pragma once
#include <SDL.h>
#include <SDL_image.h>

#include <string>

// Writes a small PNG whose pixels are given row by row from the top (0xAARRGGBB); true on success.
inline bool writePicture(const std::string& path, int width, int height, const Uint32* pixels) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return false;
  for (int y = 0; y < height; ++y) {
    Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < width; ++x) row[x] = pixels[y * width + x];
  }
  bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  SDL_FreeSurface(surface);
  return ok;
}

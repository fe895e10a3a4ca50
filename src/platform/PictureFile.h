#pragma once
#include <SDL.h>

#include <string>

namespace gh {

// The picture file decoded by SDL2_image (the caller frees it); null when missing or broken. Safe on
// any thread: decodes run one at a time, since the library starts its decoders lazily and unguarded.
SDL_Surface* loadPictureFile(const std::string& fullPath);

}  // namespace gh

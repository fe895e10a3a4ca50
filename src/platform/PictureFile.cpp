#include "platform/PictureFile.h"

#include <SDL_image.h>

#include <mutex>

namespace gh {

SDL_Surface* loadPictureFile(const std::string& fullPath) {
  static std::mutex oneAtATime;
  const std::lock_guard<std::mutex> hold(oneAtATime);
  return IMG_Load(fullPath.c_str());
}

}  // namespace gh

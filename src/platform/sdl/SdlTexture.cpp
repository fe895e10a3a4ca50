/*
 * Owns one SDL texture; the destructor body destroys it while device_ is still held, because
 * members are released only after the body.
 */
#include "platform/sdl/SdlTexture.h"

#include "platform/sdl/RenderDevice.h"

namespace gh {

SdlTexture::SdlTexture(std::shared_ptr<RenderDevice> device, SDL_Texture* handle, int width, int height,
                       bool opaque, SurfacePtr pixels)
    : Texture(width, height),
      device_(std::move(device)),
      handle_(handle),
      opaque_(opaque),
      pixels_(std::move(pixels)) {}

SdlTexture::~SdlTexture() {
  if (handle_) SDL_DestroyTexture(handle_);
}

}  // namespace gh

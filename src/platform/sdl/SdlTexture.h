#pragma once
#include <SDL.h>

#include <memory>

#include "platform/Renderer.h"
#include "platform/sdl/SdlSurface.h"

namespace gh {

class RenderDevice;

// A picture or text held by the SDL renderer. Owns its SDL texture and keeps the device it was made
// on alive. A texture of an empty text holds no SDL texture and draws nothing. On a device that draws
// into a surface it also keeps its pixels, for the renderer's own pixel loops.
class SdlTexture : public Texture {
 public:
  // Takes ownership of HANDLE (may be null for an empty texture) and of PIXELS (ARGB8888, or null).
  SdlTexture(std::shared_ptr<RenderDevice> device, SDL_Texture* handle, int width, int height,
             bool opaque = false, SurfacePtr pixels = nullptr);
  ~SdlTexture() override;
  SdlTexture(const SdlTexture&) = delete;
  SdlTexture& operator=(const SdlTexture&) = delete;

  SDL_Texture* handle() const { return handle_; }
  // Every pixel is fully opaque, so an upright copy at full opacity needs no blending.
  bool opaque() const { return opaque_; }
  const SDL_Surface* pixels() const { return pixels_.get(); }

 private:
  std::shared_ptr<RenderDevice> device_;
  SDL_Texture* handle_;
  bool opaque_;
  SurfacePtr pixels_;
};

}  // namespace gh

#include "platform/sdl/RenderDevice.h"

#include "platform/Log.h"
#include "platform/sdl/Letterbox.h"

namespace gh {

namespace {

// SDL falls back to video drivers that show nothing when there is no display; those count as none
// unless SDL_VIDEODRIVER asks for them by name.
bool displayAvailable() {
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* requested = SDL_getenv("SDL_VIDEODRIVER");
  if (requested && driver == requested) return true;
  return driver != "offscreen" && driver != "dummy" && driver != "evdev";
}

}  // namespace

std::shared_ptr<RenderDevice> RenderDevice::createOffscreen() {
  std::shared_ptr<RenderDevice> device(new RenderDevice());
  device->surface_ =
      SDL_CreateRGBSurfaceWithFormat(0, kDesignWidth, kDesignHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  if (device->surface_) device->renderer_ = SDL_CreateSoftwareRenderer(device->surface_);
  if (!device->renderer_) {
    gh::log("RenderDevice: cannot make the off-screen surface: %s", SDL_GetError());
    return nullptr;
  }
  return device;
}

std::shared_ptr<RenderDevice> RenderDevice::createWindow(const std::string& title, int width, int height,
                                                         std::string& error) {
  std::shared_ptr<RenderDevice> device(new RenderDevice());
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display: ") + SDL_GetError();
    return nullptr;
  }
  device->videoStarted_ = true;
  if (!displayAvailable()) {
    error = std::string("no display (only the \"") + SDL_GetCurrentVideoDriver() + "\" video driver)";
    return nullptr;
  }
  device->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                     height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!device->window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  device->renderer_ =
      SDL_CreateRenderer(device->window_, -1, SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_PRESENTVSYNC);
  if (!device->renderer_) {
    device->renderer_ = SDL_CreateRenderer(device->window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!device->renderer_) {
    error = std::string("cannot draw in the window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  device->frame_ = SDL_CreateTexture(device->renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                     kDesignWidth, kDesignHeight);
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  if (!device->frame_) {
    error = std::string("cannot make the frame picture: ") + SDL_GetError();
    return nullptr;
  }
  return device;
}

RenderDevice::~RenderDevice() {
  if (frame_) SDL_DestroyTexture(frame_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void RenderDevice::bindFrame() {
  if (frame_) SDL_SetRenderTarget(renderer_, frame_);
}

void RenderDevice::present() {
  if (!frame_) return;
  SDL_SetRenderTarget(renderer_, nullptr);
  // Drawn at the drawable's own size (a high-DPI screen has more pixels than window points).
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  const SDL_Rect area = Letterbox::fit(width, height).area;
  SDL_SetRenderDrawColor(renderer_, kBarColour.r, kBarColour.g, kBarColour.b, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, frame_, nullptr, &area);
  SDL_RenderPresent(renderer_);
}

SurfacePtr RenderDevice::readFrame() {
  if (surface_) {
    return SurfacePtr(SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_ARGB8888, 0));
  }
  SurfacePtr copy = makeArgbSurface(kDesignWidth, kDesignHeight);
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, frame_);
  if (copy &&
      SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, copy->pixels, copy->pitch) != 0) {
    gh::log("RenderDevice: cannot read the frame back: %s", SDL_GetError());
    copy.reset();
  }
  SDL_SetRenderTarget(renderer_, previous);
  return copy;
}

}  // namespace gh

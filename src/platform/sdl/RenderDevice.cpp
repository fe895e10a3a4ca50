/*
 * Creates the drawing target for a fixed-size frame, either off-screen or in a window, and shows
 * finished frames scaled and centred. Drawing goes through renderer_, which is backed either by
 * frame_, a render-target texture in SDL's window renderer, or by surface_, plain memory that a
 * second renderer, presenter_, uploads through stream_. Which of these pointers is set decides
 * what binding, presenting and reading back do. A frame runs from bindFrame through the drawing to
 * present, which leaves a texture-backed renderer aimed at the window, so bindFrame must come
 * before the next drawing.
 */
#include "platform/sdl/RenderDevice.h"

#include <cstring>

#include "platform/Log.h"
#include "platform/sdl/Letterbox.h"

namespace gh {

namespace {

// SDL falls back to video drivers that show nothing when there is no display; those count as none
// unless SDL_VIDEODRIVER asks for them by name.
bool displayAvailable() {
  // The driver name is null until the video subsystem has started, so this is asked only after
  // SDL_InitSubSystem.
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* requested = SDL_getenv("SDL_VIDEODRIVER");
  if (requested && driver == requested) return true;
  return driver != "offscreen" && driver != "dummy" && driver != "evdev";
}

const char* rendererName(WindowRenderer kind) {
  switch (kind) {
    case WindowRenderer::Gl:
      return "SDL's GL renderer";
    case WindowRenderer::Software:
      return "SDL's software renderer";
    case WindowRenderer::Own:
      return "the own pixel loops";
    case WindowRenderer::Auto:
      break;
  }
  return "the best renderer";
}

// The index of SDL's OpenGL render driver; -1 when there is none.
int glDriver() {
  // The index found here is what SDL_CreateRenderer expects. The name must match exactly, so
  // "opengles2" does not count.
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, "opengl") == 0) return i;
  }
  return -1;
}

// Whether the GL context current on this thread rasterises in software (as Mesa does without a GPU).
bool glIsSoftware() {
  using GetString = const unsigned char* (*)(unsigned int);
  constexpr unsigned int kGlRenderer = 0x1F01;
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  // A renderer that cannot be named counts as software, which sends the automatic choice to the
  // own pixel loops.
  if (!name) return true;
  const std::string text(reinterpret_cast<const char*>(name));
  for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
    if (text.find(software) != std::string::npos) return true;
  return false;
}

}  // namespace

bool RenderDevice::makeSurface() {
  // renderer_ draws directly into surface_'s memory, so the surface must outlive it.
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, kDesignWidth, kDesignHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  return renderer_ != nullptr;
}

std::shared_ptr<RenderDevice> RenderDevice::createOffscreen() {
  std::shared_ptr<RenderDevice> device(new RenderDevice());
  if (!device->makeSurface()) {
    gh::log("RenderDevice: cannot make the off-screen surface: %s", SDL_GetError());
    return nullptr;
  }
  return device;
}

std::shared_ptr<RenderDevice> RenderDevice::createWindow(const std::string& title, int width, int height,
                                                         WindowRenderer choice, std::string& error) {
  // Held by the shared pointer from the start, so each early return below runs the destructor on
  // whatever was made so far.
  std::shared_ptr<RenderDevice> device(new RenderDevice());
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display: ") + SDL_GetError();
    return nullptr;
  }
  // Set only once the start succeeded, so the destructor's quit pairs with it.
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
  bool ready = false;
  // Only Auto falls back to another way of drawing; an explicit choice that fails gives null.
  // After a fallback the error text may still hold the GL attempt's message, so it means something
  // only when null is returned.
  if (choice == WindowRenderer::Auto) {
    ready = device->drawWithSdl(WindowRenderer::Gl, error);
    // This needs a current GL context, so it can be asked only after the GL renderer was created.
    if (ready && glIsSoftware()) {
      SDL_DestroyTexture(device->frame_);
      SDL_DestroyRenderer(device->renderer_);
      // Cleared because the own loops put a new renderer in renderer_, and a leftover frame_ would
      // make present take the texture path and the destructor free it twice.
      device->frame_ = nullptr;
      device->renderer_ = nullptr;
      ready = false;
    }
    if (!ready) ready = device->drawOwn(error);
  } else if (choice == WindowRenderer::Own) {
    ready = device->drawOwn(error);
  } else {
    ready = device->drawWithSdl(choice, error);
  }
  if (!ready) return nullptr;
  gh::log("RenderDevice: the window is drawn by %s", rendererName(device->drawnBy_));
  return device;
}

bool RenderDevice::drawWithSdl(WindowRenderer kind, std::string& error) {
  const bool gl = kind == WindowRenderer::Gl;
  const int driver = gl ? glDriver() : -1;
  if (gl && driver < 0) {
    error = "SDL has no GL renderer here";
    return false;
  }
  // Only the GL renderer waits for the display's refresh when presenting.
  const Uint32 flags = gl ? SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_PRESENTVSYNC
                          : SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE;
  renderer_ = SDL_CreateRenderer(window_, driver, flags);
  if (!renderer_) {
    error = std::string("cannot draw in the window with ") + rendererName(kind) + ": " + SDL_GetError();
    return false;
  }
  // SDL reads this hint when a texture is created, so only the frame is smoothed when scaled to
  // the window; textures made later get "nearest".
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kDesignWidth,
                             kDesignHeight);
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  if (!frame_) {
    error = std::string("cannot make the frame picture: ") + SDL_GetError();
    return false;
  }
  drawnBy_ = kind;
  return true;
}

bool RenderDevice::drawOwn(std::string& error) {
  presenter_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (presenter_) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    stream_ = SDL_CreateTexture(presenter_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                kDesignWidth, kDesignHeight);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  }
  // stream_ is also null when presenter_ could not be made, so this one test covers both failures.
  if (!stream_ || !makeSurface()) {
    error = std::string("cannot draw in the window with the own pixel loops: ") + SDL_GetError();
    return false;
  }
  drawnBy_ = WindowRenderer::Own;
  return true;
}

RenderDevice::~RenderDevice() {
  // Textures go before their renderers, and renderers before the surface or window they draw to;
  // the video subsystem stops last.
  if (stream_) SDL_DestroyTexture(stream_);
  if (presenter_) SDL_DestroyRenderer(presenter_);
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
  if (frame_) {
    // The target goes back to the window first, as a texture cannot be copied while it is itself
    // the target.
    SDL_SetRenderTarget(renderer_, nullptr);
    showLetterboxed(renderer_, frame_);
  } else if (stream_) {
    SDL_UpdateTexture(stream_, nullptr, surface_->pixels, surface_->pitch);
    showLetterboxed(presenter_, stream_);
  }
}

// Drawn at the drawable's own size (a high-DPI screen has more pixels than window points).
void RenderDevice::showLetterboxed(SDL_Renderer* renderer, SDL_Texture* frame) {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer, &width, &height);
  // For a 1080 x 1080 output the scale is min(2, 1.125) = 1.125, giving an area of 608 x 1080 at x
  // = 236, with a bar on each side.
  const SDL_Rect area = Letterbox::fit(width, height).area;
  SDL_SetRenderDrawColor(renderer, kBarColour.r, kBarColour.g, kBarColour.b, 255);
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, frame, nullptr, &area);
  SDL_RenderPresent(renderer);
}

SurfacePtr RenderDevice::readFrame() {
  // Converting makes a separate surface even though the format is the same, so later drawing does
  // not change the result.
  if (surface_) {
    return SurfacePtr(SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_ARGB8888, 0));
  }
  SurfacePtr copy = makeArgbSurface(kDesignWidth, kDesignHeight);
  // SDL reads pixels from the current target, so the frame is bound for the read and the earlier
  // target put back, even on failure.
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

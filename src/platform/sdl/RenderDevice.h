#pragma once
#include <SDL.h>

#include <memory>
#include <string>

#include "platform/Geometry.h"
#include "platform/sdl/SdlSurface.h"

namespace gh {

// Who draws a window's frames. Gl and Software are SDL's own renderers drawing into a target
// texture; Own is the off-screen surface with the renderer's own pixel loops, shown through one
// streaming texture. Auto takes SDL's GL renderer on a real GPU and Own when GL turns out to be a
// software rasteriser (there it costs several times more).
enum class WindowRenderer { Auto, Gl, Software, Own };

// What the SDL renderer draws on: a window, or an off-screen surface of the design size. Either way
// frames are drawn into a picture of the design size (the surface itself, or a target texture), which
// a window shows letterboxed when the frame ends, so the last finished frame can always be read back.
// Shared by the renderer and every texture made on it, so that textures never outlive it.
class RenderDevice {
 public:
  // The bars beside or above and below the design area when the window's shape differs from it.
  static constexpr Color3B kBarColour{24, 24, 27};

  // Needs no display. Null (with a log line) only when SDL cannot make the surface or renderer.
  static std::shared_ptr<RenderDevice> createOffscreen();
  // A window of WIDTH x HEIGHT pixels; null with the reason in ERROR when there is no display.
  static std::shared_ptr<RenderDevice> createWindow(const std::string& title, int width, int height,
                                                    WindowRenderer choice, std::string& error);
  ~RenderDevice();
  RenderDevice(const RenderDevice&) = delete;
  RenderDevice& operator=(const RenderDevice&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }
  SDL_Window* window() const { return window_; }
  // The off-screen frame (ARGB8888) that drawing may also write directly; null when SDL's renderer
  // draws a window.
  SDL_Surface* frameSurface() const { return surface_; }
  // Who draws the window (Auto resolved); Own for the off-screen surface.
  WindowRenderer drawnBy() const { return drawnBy_; }

  // Directs drawing into the frame picture.
  void bindFrame();
  // Shows the frame picture in the window, as large as fits whole, centred between bars; nothing
  // for the off-screen surface.
  void present();
  // A copy of the frame picture.
  SurfacePtr readFrame();

 private:
  RenderDevice() = default;
  bool makeSurface();
  // SDL's renderer of that kind on the window, drawing into a frame texture.
  bool drawWithSdl(WindowRenderer kind, std::string& error);
  // The off-screen surface, shown through a streaming texture of a software renderer.
  bool drawOwn(std::string& error);
  void showLetterboxed(SDL_Renderer* renderer, SDL_Texture* frame);

  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* frame_ = nullptr;       // SDL drawing a window: the frame picture
  SDL_Renderer* presenter_ = nullptr;  // Own: what shows the surface in the window
  SDL_Texture* stream_ = nullptr;      // Own: the surface's copy in the window
  WindowRenderer drawnBy_ = WindowRenderer::Own;
  bool videoStarted_ = false;
};

}  // namespace gh

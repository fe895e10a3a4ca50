#pragma once
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Renderer.h"
#include "platform/sdl/RenderDevice.h"
#include "platform/sdl/TextRenderer.h"
#include "platform/sdl/TextTextureCache.h"

namespace gh {

class SdlTexture;

// How the window opens. Scale 0 fits the design size (540 x 960) to the screen's usable area.
struct WindowOptions {
  std::string title;
  float scale = 0;
  WindowRenderer renderer = WindowRenderer::Auto;
};

// The SDL2 drawing backend. Frames are drawn at the design size (540 x 960, origin bottom-left,
// y up); a window shows them letterboxed (as large as fits whole, between dark bars), the
// off-screen surface keeps them for screenshots. Main thread only.
class SdlRenderer : public Renderer {
 public:
  // Rendered texts kept for reuse: about four screens full.
  static constexpr size_t kTextCachePixels = 4 * 540 * 960;

  // The software surface: needs no display. Null only when SDL cannot allocate it.
  static std::unique_ptr<SdlRenderer> createOffscreen();
  // A window; null with the reason in ERROR (also logged) when no display is available, so that the
  // program can fall back to the off-screen surface.
  static std::unique_ptr<SdlRenderer> createWindow(const WindowOptions& options, std::string& error);
  ~SdlRenderer() override;

  std::unique_ptr<DecodedPicture> decodePicture(const std::string& fullPath) override;
  std::shared_ptr<Texture> makeTexture(std::unique_ptr<DecodedPicture> picture) override;
  std::shared_ptr<Texture> renderText(const std::string& utf8, const TextStyle& style) override;
  void beginFrame(Color4B clear) override;
  void drawTexture(const Texture& texture, const Rect& source, const Size& size, const Affine& transform,
                   Color4B color) override;
  void fillRect(const Rect& local, const Affine& transform, Color4B color) override;
  void endFrame() override;
  bool saveScreenshot(const std::string& path) override;

  // The window, or null for the off-screen surface (the input helper reads its size).
  SDL_Window* window() const;
  // A copy of the last finished frame (540 x 960, rows from the top); null when it cannot be read.
  SurfacePtr readFrame();
  // The colour of the last finished frame at a design point (y up); transparent black outside.
  Color4B pixelAt(float x, float y);
  // On the off-screen surface, pictures and axis-aligned fills are drawn by the renderer's own pixel
  // loops (on by default); off, SDL draws everything, so that the two can be compared.
  void setDirectPixels(bool on) { directPixels_ = on; }

 protected:
  void applyClip(const std::optional<Rect>& clip) override;

 private:
  explicit SdlRenderer(std::shared_ptr<RenderDevice> device);
  SDL_Surface* directFrame();
  void copyDirectly(SDL_Surface& frame, const SdlTexture& texture, const Rect& source, const Size& size,
                    const Affine& m, Color4B color);
  void copyMapped(SDL_Surface& frame, const SdlTexture& texture, const Rect& source, const Size& size,
                  const Affine& m, Color4B color);
  void drawUpright(SDL_Texture* handle, const Rect& source, const SDL_Vertex* quad, Color4B color);
  void drawTurned(SDL_Texture* handle, const Rect& source, const Size& size, const Affine& m, Color4B color);

  std::shared_ptr<RenderDevice> device_;
  TextRenderer text_;
  TextTextureCache texts_;
  bool directPixels_ = true;
  SDL_Rect clipPixels_{};     // the clip in frame pixels, inside the frame
  std::vector<int> columns_;  // scratch for copyDirectly
};

}  // namespace gh

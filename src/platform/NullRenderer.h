#pragma once
#include "platform/Renderer.h"

namespace gh {

// Draws nothing and counts the calls; it records every change of the clip. Pictures are read with SDL2_image
// only to learn their size; text sizes are estimated (0.55 em per ASCII character, 1 em per other
// character, 1.25 em per line).
class NullRenderer : public Renderer {
 public:
  std::unique_ptr<DecodedPicture> decodePicture(const std::string& fullPath) override;
  std::shared_ptr<Texture> makeTexture(std::unique_ptr<DecodedPicture> picture) override;
  std::shared_ptr<Texture> renderText(const std::string& utf8, const TextStyle& style) override;
  void beginFrame(Color4B clear) override;
  void drawTexture(const Texture& texture, const Rect& source, const Size& size, const Affine& transform,
                   Color4B color) override;
  void fillRect(const Rect& local, const Affine& transform, Color4B color) override;
  void endFrame() override;
  bool saveScreenshot(const std::string& path) override;

  // The size the estimate gives for a text.
  static Size estimateTextSize(const std::string& utf8, const TextStyle& style);

  struct Counts {
    long frames = 0, textures = 0, fills = 0, textsRendered = 0, picturesLoaded = 0;
    long clippedDraws = 0;  // textures and fills drawn while a clip was set
  };
  const Counts& counts() const { return counts_; }
  void resetCounts() { counts_ = {}; }
  // The clip after each push and pop of the frame being drawn or the last one (none = nothing clips).
  const std::vector<std::optional<Rect>>& clipChanges() const { return clipChanges_; }

 protected:
  void applyClip(const std::optional<Rect>& clip) override;

 private:
  void countDraw(long& kind);

  Counts counts_;
  std::vector<std::optional<Rect>> clipChanges_;
};

}  // namespace gh

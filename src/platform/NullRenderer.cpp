/*
 * Runs the drawing interface without producing pixels: pictures and texts become textures that
 * carry just a size, and draw calls become numbers. A picture goes from decodePicture, which reads
 * its size, to makeTexture, which counts it. The counts add up across frames until resetCounts,
 * while the clip record starts anew at each beginFrame.
 */
#include "platform/NullRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/PictureFile.h"

namespace gh {

namespace {
// Width in em of one UTF-8 sequence starting at text[i]; advances i.
float glyphWidth(const std::string& text, size_t& i) {
  const unsigned char lead = static_cast<unsigned char>(text[i]);
  size_t length = 1;
  if (lead >= 0xF0)
    length = 4;
  else if (lead >= 0xE0)
    length = 3;
  else if (lead >= 0xC0)
    length = 2;
  // A sequence cut off at the end of the text moves i past the size; the caller's loop compares
  // with <, so it still ends.
  i += length;
  return lead < 0x80 ? 0.55f : 1.0f;
}
}  // namespace

namespace {
// A picture of which only the size is kept.
struct PictureSize : DecodedPicture {
  PictureSize(int width, int height) : width(width), height(height) {}
  int width, height;
};
}  // namespace

// Touches no member, as decoding may run off the main thread; the counting waits for makeTexture.
std::unique_ptr<DecodedPicture> NullRenderer::decodePicture(const std::string& fullPath) {
  SDL_Surface* surface = loadPictureFile(fullPath);
  if (!surface) return nullptr;
  auto size = std::make_unique<PictureSize>(surface->w, surface->h);
  SDL_FreeSurface(surface);
  return size;
}

std::shared_ptr<Texture> NullRenderer::makeTexture(std::unique_ptr<DecodedPicture> picture) {
  // The cast holds only for a picture made by this class's decodePicture. A null picture gives no
  // texture and is not counted.
  const auto* size = static_cast<const PictureSize*>(picture.get());
  if (!size) return nullptr;
  ++counts_.picturesLoaded;
  return std::make_shared<Texture>(size->width, size->height);
}

Size NullRenderer::estimateTextSize(const std::string& utf8, const TextStyle& style) {
  if (utf8.empty()) return {};
  const float wrap = style.dimensions.width > 0 ? style.dimensions.width : 0;
  float widest = 0, line = 0;
  int lines = 1;
  for (size_t i = 0; i < utf8.size();) {
    if (utf8[i] == '\n') {
      widest = std::max(widest, line);
      line = 0;
      ++lines;
      ++i;
      continue;
    }
    const float width = glyphWidth(utf8, i) * style.size;
    // Lines break between any two characters, not at words. At size 20 and wrap 25, "you" measures
    // 11 + 11, and the third 11 would make 33, so it opens a second line. Without line > 0, a
    // character wider than the wrap would leave an empty line before it.
    if (wrap > 0 && line > 0 && line + width > wrap) {
      widest = std::max(widest, line);
      line = 0;
      ++lines;
    }
    line += width;
  }
  widest = std::max(widest, line);
  Size size{std::ceil(widest), std::ceil(static_cast<float>(lines) * style.size * 1.25f)};
  if (style.dimensions.width > 0) size.width = style.dimensions.width;
  if (style.dimensions.height > 0) size.height = style.dimensions.height;
  return size;
}

std::shared_ptr<Texture> NullRenderer::renderText(const std::string& utf8, const TextStyle& style) {
  ++counts_.textsRendered;
  const Size size = estimateTextSize(utf8, style);
  return std::make_shared<Texture>(static_cast<int>(size.width), static_cast<int>(size.height));
}

void NullRenderer::beginFrame(Color4B) { clipChanges_.clear(); }

// kind is a field of counts_; a draw under a clip is counted there and in clippedDraws as well.
void NullRenderer::countDraw(long& kind) {
  ++kind;
  if (currentClip()) ++counts_.clippedDraws;
}

void NullRenderer::drawTexture(const Texture&, const Rect&, const Size&, const Affine&, Color4B) {
  countDraw(counts_.textures);
}

void NullRenderer::fillRect(const Rect&, const Affine&, Color4B) { countDraw(counts_.fills); }

void NullRenderer::applyClip(const std::optional<Rect>& clip) { clipChanges_.push_back(clip); }

void NullRenderer::endFrame() { ++counts_.frames; }

bool NullRenderer::saveScreenshot(const std::string&) { return false; }

}  // namespace gh

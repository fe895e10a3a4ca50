/*
 * Draws pictures, text and rectangles into the device's frame picture, turning design coordinates,
 * whose y runs up, into pixel rows that run down. A frame goes from beginFrame through the draw
 * calls to endFrame, which shows it. Each draw takes the cheapest path its transform allows: the
 * renderer's own pixel loops when the frame surface is reachable, otherwise SDL's rectangle copy,
 * its rotating copy or two triangles. Both ways write to the same picture, so SDL's queue is
 * flushed before a direct write, and applyClip keeps clipPixels_ in step with SDL's clip. Pictures
 * load in two steps, decodePicture and then makeTexture.
 */
#include "platform/sdl/SdlRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/Log.h"
#include "platform/PictureFile.h"
#include "platform/sdl/PixelLoops.h"
#include "platform/sdl/RenderDevice.h"
#include "platform/sdl/SdlTexture.h"

namespace gh {

namespace {

// A design point as a pixel of the frame picture (whose rows run top to bottom).
SDL_FPoint toPixel(const Affine& m, float x, float y) {
  // With the identity transform, design point (10, 20) becomes pixel (10, kDesignHeight - 20).
  return SDL_FPoint{m.a * x + m.c * y + m.tx, kDesignHeight - (m.b * x + m.d * y + m.ty)};
}

// Rotation with scaling and no skew or mirroring.
bool isTurnOnly(const Affine& m) {
  // The dot product is zero when the transformed axes stay at right angles, and a positive
  // determinant rules out mirroring. The tolerance grows with the squared lengths, so scale does
  // not matter. A skew with a = 1, c = 0.5, d = 1 has dot 0.5 against a limit of 0.000225 and
  // fails.
  float dot = m.a * m.c + m.b * m.d;
  float det = m.a * m.d - m.b * m.c;
  return det > 0 && std::fabs(dot) <= 1e-4f * (m.a * m.a + m.b * m.b + m.c * m.c + m.d * m.d);
}

// Rows are found by pitch, because a surface may pad them. Alpha is the top byte of an ARGB8888
// pixel, and the first one below 255 settles the answer.
bool isOpaque(const SDL_Surface& argb) {
  for (int y = 0; y < argb.h; ++y) {
    const Uint32* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb.pixels) + y * argb.pitch);
    for (int x = 0; x < argb.w; ++x) {
      if ((row[x] >> 24) != 0xFF) return false;
    }
  }
  return true;
}

SDL_Color toSdl(Color4B c) { return SDL_Color{c.r, c.g, c.b, c.a}; }

// The window size for a scale; scale 0 fits the usable area of the first screen.
void windowSize(float scale, int& width, int& height) {
  if (scale <= 0) {
    // Starts as the design size, so a query that leaves it untouched gives scale 0.92. The tighter
    // direction decides: a screen with twice the design width and 1.5 times its height gives 0.92
    // * 1.5 = 1.38.
    SDL_Rect usable{0, 0, kDesignWidth, kDesignHeight};
    SDL_GetDisplayUsableBounds(0, &usable);
    // Leave room for the window's title bar and frame.
    scale = 0.92f * std::min(usable.w / float(kDesignWidth), usable.h / float(kDesignHeight));
  }
  width = std::max(1, static_cast<int>(std::lround(kDesignWidth * scale)));
  height = std::max(1, static_cast<int>(std::lround(kDesignHeight * scale)));
}

}  // namespace

// The device must not be null; both creators check it first. The clip is set here because the
// direct loops read clipPixels_ from the first draw on.
SdlRenderer::SdlRenderer(std::shared_ptr<RenderDevice> device)
    : device_(std::move(device)), texts_(kTextCachePixels) {
  text_.warmUp(TextStyle{}.font);
  SDL_SetRenderDrawBlendMode(device_->renderer(), SDL_BLENDMODE_BLEND);
  device_->bindFrame();
  applyClip(std::nullopt);
}

SdlRenderer::~SdlRenderer() = default;

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen() {
  std::shared_ptr<RenderDevice> device = RenderDevice::createOffscreen();
  if (!device) return nullptr;
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(device)));
}

std::unique_ptr<SdlRenderer> SdlRenderer::createWindow(const WindowOptions& options, std::string& error) {
  // The screen size is known only once video runs; the device starts it, so ask after a probe.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display: ") + SDL_GetError();
    gh::log("SdlRenderer: %s", error.c_str());
    return nullptr;
  }
  int width = 0, height = 0;
  windowSize(options.scale, width, height);
  std::shared_ptr<RenderDevice> device =
      RenderDevice::createWindow(options.title, width, height, options.renderer, error);
  // Balances the probe above. SDL counts the starts of a subsystem, so the one made by the device
  // keeps video running, and quitting only now avoids a stop and restart in between.
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (!device) {
    gh::log("SdlRenderer: %s", error.c_str());
    return nullptr;
  }
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(device)));
}

SDL_Window* SdlRenderer::window() const { return device_->window(); }

namespace {
// Pixels as ARGB8888, whatever the file's format; null when out of memory.
struct SdlPicture : DecodedPicture {
  explicit SdlPicture(const SDL_Surface& decoded)
      : argb(SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(&decoded), SDL_PIXELFORMAT_ARGB8888, 0)),
        opaque(argb && isOpaque(*argb)) {}
  // Must stay declared before opaque, whose initialiser reads it.
  SurfacePtr argb;
  bool opaque;
};
}  // namespace

// Uses none of the renderer's members; the SDL texture is made later by makeTexture. Null when the
// file does not load or its pixels cannot be converted.
std::unique_ptr<DecodedPicture> SdlRenderer::decodePicture(const std::string& fullPath) {
  SurfacePtr surface(loadPictureFile(fullPath));
  if (!surface) return nullptr;
  auto picture = std::make_unique<SdlPicture>(*surface);
  if (!picture->argb) return nullptr;
  return picture;
}

std::shared_ptr<Texture> SdlRenderer::makeTexture(std::unique_ptr<DecodedPicture> decoded) {
  // The cast is unchecked, so DECODED must be null or an SdlPicture, as decodePicture and
  // renderText make them.
  auto* picture = static_cast<SdlPicture*>(decoded.get());
  if (!picture || !picture->argb) return nullptr;
  SDL_Surface& argb = *picture->argb;
  SDL_Texture* handle = SDL_CreateTextureFromSurface(device_->renderer(), &argb);
  if (!handle) return nullptr;
  SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
  // The pixels are kept only where the direct loops can use them; drawTexture takes SDL's path for
  // a texture without them. Moving the pointer does not move the surface, so argb stays usable on
  // the next line.
  SurfacePtr pixels = device_->frameSurface() ? std::move(picture->argb) : nullptr;
  return std::make_shared<SdlTexture>(device_, handle, argb.w, argb.h, picture->opaque, std::move(pixels));
}

std::shared_ptr<Texture> SdlRenderer::renderText(const std::string& utf8, const TextStyle& style) {
  if (std::shared_ptr<Texture> known = texts_.find(utf8, style)) return known;
  SurfacePtr surface = text_.render(utf8, style);
  std::shared_ptr<Texture> texture = surface ? makeTexture(std::make_unique<SdlPicture>(*surface)) : nullptr;
  texts_.add(utf8, style, texture);
  if (texture) return texture;
  // Without a texture the caller still gets an object with a size, so it need not test for null.
  // The size is that of the rendered text or else the requested box rounded up (40.2 becomes 41,
  // negatives 0). drawTexture skips it for its null handle.
  int width = surface ? surface->w : std::max(0, static_cast<int>(std::ceil(style.dimensions.width)));
  int height = surface ? surface->h : std::max(0, static_cast<int>(std::ceil(style.dimensions.height)));
  return std::make_shared<SdlTexture>(device_, nullptr, width, height);
}

void SdlRenderer::beginFrame(Color4B clear) {
  // Bound first, so that the clear and the draws after it land in the frame picture and not in the
  // window.
  device_->bindFrame();
  SDL_SetRenderDrawColor(device_->renderer(), clear.r, clear.g, clear.b, clear.a);
  SDL_RenderClear(device_->renderer());
}

// Null sends the caller down SDL's path. Fetch the surface again for each draw and do not keep it:
// SDL drawing queued in between has to be flushed first, or it would land on top of the later
// picture.
SDL_Surface* SdlRenderer::directFrame() {
  if (!directPixels_ || !device_->frameSurface()) return nullptr;
  SDL_RenderFlush(device_->renderer());  // SDL's queued drawing lies below
  return device_->frameSurface();
}

void SdlRenderer::drawTexture(const Texture& texture, const Rect& source, const Size& size,
                              const Affine& transform, Color4B color) {
  const SdlTexture& sdlTexture = static_cast<const SdlTexture&>(texture);
  SDL_Texture* handle = sdlTexture.handle();
  // The size tests also protect the divisions by width and height below.
  if (!handle || color.a == 0 || texture.width() <= 0 || texture.height() <= 0) return;
  if (sdlTexture.pixels()) {
    if (SDL_Surface* frame = directFrame()) {
      // No turn or skew; the picture may still be scaled or mirrored.
      if (transform.b == 0 && transform.c == 0) {
        copyDirectly(*frame, sdlTexture, source, size, transform, color);
      } else {
        copyMapped(*frame, sdlTexture, source, size, transform, color);
      }
      return;
    }
  }
  // Texture coordinates are fractions of the whole texture: a source 64 wide starting at 32 in a
  // texture 128 wide runs from 0.25 to 0.75.
  float u0 = source.x / texture.width(), u1 = (source.x + source.width) / texture.width();
  float v0 = source.y / texture.height(), v1 = (source.y + source.height) / texture.height();
  SDL_Color tint = toSdl(color);
  // Local (0, h) is the source's top-left corner: local y runs up, picture rows run down.
  SDL_Vertex quad[4] = {
      {toPixel(transform, 0, size.height), tint, {u0, v0}},
      {toPixel(transform, size.width, size.height), tint, {u1, v0}},
      {toPixel(transform, size.width, 0), tint, {u1, v1}},
      {toPixel(transform, 0, 0), tint, {u0, v1}},
  };
  if (transform.b == 0 && transform.c == 0) {
    // Copying without blending is enough only when neither the picture nor the tint lets anything
    // through. The blend mode belongs to the texture, so it is put back afterwards for the other
    // paths, which do not set it.
    bool opaque = static_cast<const SdlTexture&>(texture).opaque() && color.a == 255;
    SDL_SetTextureBlendMode(handle, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    drawUpright(handle, source, quad, color);
    SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
    return;
  }
  // Only skewed or mirrored turns are left after this, which a rotating copy without flips cannot
  // show.
  if (isTurnOnly(transform)) {
    drawTurned(handle, source, size, transform, color);
    return;
  }
  // Two triangles sharing the diagonal from corner 0 to corner 2.
  static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(device_->renderer(), handle, quad, 4, kIndices, 6);
}

// A turned and scaled rectangle: SDL's rotating copy is far faster than its triangle filler.
void SdlRenderer::drawTurned(SDL_Texture* handle, const Rect& source, const Size& size, const Affine& m,
                             Color4B color) {
  // The lengths of the transformed axes are the scales: a = 0, b = 2 gives scaleX 2.
  float scaleX = std::hypot(m.a, m.b), scaleY = std::hypot(m.c, m.d);
  SDL_FPoint centre = toPixel(m, size.width / 2, size.height / 2);
  float width = size.width * scaleX, height = size.height * scaleY;
  // The rectangle as it would lie unturned around the same centre. SDL turns it about its own
  // middle when no pivot is given, so only the centre needs to be transformed.
  SDL_FRect target{centre.x - width / 2, centre.y - height / 2, width, height};
  SDL_Rect from{static_cast<int>(std::lround(source.x)), static_cast<int>(std::lround(source.y)),
                static_cast<int>(std::lround(source.width)), static_cast<int>(std::lround(source.height))};
  // SDL counts angles clockwise and the transform anticlockwise, hence the minus: a quarter turn
  // with a = 0, b = 1 gives -90.
  double degrees = std::atan2(-m.b, m.a) * 180 / M_PI;  // clockwise on screen, as in design space
  SDL_SetTextureColorMod(handle, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(handle, color.a);
  SDL_RenderCopyExF(device_->renderer(), handle, &from, &target, degrees, nullptr, SDL_FLIP_NONE);
}

// An unturned quad is a (possibly mirrored) rectangle copy, which SDL blits much faster than triangles.
void SdlRenderer::drawUpright(SDL_Texture* handle, const Rect& source, const SDL_Vertex* quad,
                              Color4B color) {
  // Corners 0 and 2 are the picture's top-left and bottom-right. With a = -1, tx = 100 and width
  // 40 they lie at x = 100 and 60, so the target starts at 60, is 40 wide and is flipped
  // horizontally.
  SDL_FPoint topLeft = quad[0].position, bottomRight = quad[2].position;
  int flip = SDL_FLIP_NONE;
  if (bottomRight.x < topLeft.x) flip |= SDL_FLIP_HORIZONTAL;
  if (bottomRight.y < topLeft.y) flip |= SDL_FLIP_VERTICAL;
  SDL_FRect target{std::min(topLeft.x, bottomRight.x), std::min(topLeft.y, bottomRight.y),
                   std::fabs(bottomRight.x - topLeft.x), std::fabs(bottomRight.y - topLeft.y)};
  SDL_Rect from{static_cast<int>(std::lround(source.x)), static_cast<int>(std::lround(source.y)),
                static_cast<int>(std::lround(source.width)), static_cast<int>(std::lround(source.height))};
  SDL_SetTextureColorMod(handle, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(handle, color.a);
  SDL_RenderCopyExF(device_->renderer(), handle, &from, &target, 0, nullptr,
                    static_cast<SDL_RendererFlip>(flip));
}

// An upright picture drawn by the renderer's own loops: SDL's scaling, tinting and fading blitters
// are several times slower.
void SdlRenderer::copyDirectly(SDL_Surface& frame, const SdlTexture& texture, const Rect& source,
                               const Size& size, const Affine& m, Color4B color) {
  // The same corners and flips as in drawUpright, but the source rectangle keeps its fractions.
  // SDL's clip does not bind these loops, so clipPixels_ goes with the call.
  const SDL_FPoint topLeft = toPixel(m, 0, size.height), bottomRight = toPixel(m, size.width, 0);
  UprightCopy copy;
  copy.from = SDL_FRect{source.x, source.y, source.width, source.height};
  copy.to = SDL_FRect{std::min(topLeft.x, bottomRight.x), std::min(topLeft.y, bottomRight.y),
                      std::fabs(bottomRight.x - topLeft.x), std::fabs(bottomRight.y - topLeft.y)};
  copy.flipX = bottomRight.x < topLeft.x;
  copy.flipY = bottomRight.y < topLeft.y;
  copy.tint = color;
  copyPixels(frame, clipPixels_, *texture.pixels(), texture.opaque(), copy, columns_);
}

// A turned or skewed picture: SDL's rotating copy makes temporary surfaces on every draw.
void SdlRenderer::copyMapped(SDL_Surface& frame, const SdlTexture& texture, const Rect& source,
                             const Size& size, const Affine& m, Color4B color) {
  const float det = m.a * m.d - m.b * m.c;
  // A zero determinant flattens the picture to a line and has no inverse; an empty size would
  // divide by zero below.
  if (det == 0 || size.width <= 0 || size.height <= 0) return;
  // Frame pixel (x, y) is design (x, H - y); local (lx, ly) follows by the inverse transform, and
  // the texel by the source rectangle (local y runs up, picture rows down).
  const float toU = source.width / size.width, toV = -source.height / size.height;
  // How far the local point moves for one pixel right or down. For a quarter turn (a = 0, b = 1, c
  // = -1, d = 0) the determinant is 1 and lxPerY is -1: a step down the screen goes back along
  // local x. lx0 and ly0 are the local point at pixel (0, 0).
  const float lxPerX = m.d / det, lxPerY = m.c / det, lyPerX = -m.b / det, lyPerY = -m.a / det;
  const float lx0 = (-m.d * m.tx - m.c * (kDesignHeight - m.ty)) / det;
  const float ly0 = (m.b * m.tx + m.a * (kDesignHeight - m.ty)) / det;
  MappedCopy copy;
  copy.from = SDL_FRect{source.x, source.y, source.width, source.height};
  const Rect bounds = transformedBounds({0, 0, size.width, size.height}, m);
  // The top row is the design rectangle's upper edge, y + height, measured down from
  // kDesignHeight.
  copy.bounds = SDL_FRect{bounds.x, kDesignHeight - bounds.y - bounds.height, bounds.width, bounds.height};
  copy.u0 = source.x + lx0 * toU;
  copy.uPerX = lxPerX * toU;
  copy.uPerY = lxPerY * toU;
  // Local y = 0 is the bottom edge of the source, and toV is negative. A source 32 high drawn 64
  // high has toV -0.5, so local y = 64 gives v = source.y + 32 - 32, its top.
  copy.v0 = source.y + source.height + ly0 * toV;
  copy.vPerX = lyPerX * toV;
  copy.vPerY = lyPerY * toV;
  copy.tint = color;
  copyMappedPixels(frame, clipPixels_, *texture.pixels(), copy);
}

void SdlRenderer::fillRect(const Rect& local, const Affine& transform, Color4B color) {
  if (color.a == 0) return;
  SDL_Renderer* renderer = device_->renderer();
  // Set for each fill and therefore not restored, unlike a texture's blend mode in drawTexture.
  SDL_SetRenderDrawBlendMode(renderer, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_Color fill = toSdl(color);
  float left = local.x, right = local.x + local.width, bottom = local.y, top = local.y + local.height;
  SDL_Vertex quad[4] = {
      {toPixel(transform, left, top), fill, {0, 0}},
      {toPixel(transform, right, top), fill, {0, 0}},
      {toPixel(transform, right, bottom), fill, {0, 0}},
      {toPixel(transform, left, bottom), fill, {0, 0}},
  };
  if (transform.b == 0 && transform.c == 0) {
    // Axis-aligned: the plain rectangle fill is much faster than two triangles.
    SDL_FRect rect{std::min(quad[0].position.x, quad[2].position.x),
                   std::min(quad[0].position.y, quad[2].position.y),
                   std::fabs(quad[2].position.x - quad[0].position.x),
                   std::fabs(quad[2].position.y - quad[0].position.y)};
    if (SDL_Surface* frame = directFrame()) {
      // The clip is applied by hand, since SDL's own does not reach direct writes.
      fillPixels(*frame, coveredPixels(rect, clipPixels_), color);
      return;
    }
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectF(renderer, &rect);
    return;
  }
  static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer, nullptr, quad, 4, kIndices, 6);
}

// Sets the clip twice, in SDL for its drawing and in clipPixels_ for the direct loops; the two
// must change together. No clip means the whole frame.
void SdlRenderer::applyClip(const std::optional<Rect>& clip) {
  const SDL_Rect frame{0, 0, kDesignWidth, kDesignHeight};
  if (!clip) {
    SDL_RenderSetClipRect(device_->renderer(), nullptr);
    clipPixels_ = frame;
    return;
  }
  // Whole pixels of the frame picture, whose rows run from the top.
  const int left = static_cast<int>(std::lround(clip->x));
  // Edges are rounded, not the width, so that clips sharing an edge meet without a gap: x = 10.4
  // with width 10.2 runs from 10 to 21.
  const int right = static_cast<int>(std::lround(clip->x + clip->width));
  const int top = static_cast<int>(std::lround(kDesignHeight - (clip->y + clip->height)));
  const int bottom = static_cast<int>(std::lround(kDesignHeight - clip->y));
  const SDL_Rect pixels{left, top, right - left, bottom - top};
  SDL_RenderSetClipRect(device_->renderer(), &pixels);
  // The direct loops need a rectangle inside the frame, since they write straight to its memory. A
  // clip wholly outside becomes empty.
  if (!SDL_IntersectRect(&pixels, &frame, &clipPixels_)) clipPixels_ = SDL_Rect{0, 0, 0, 0};
}

void SdlRenderer::endFrame() {
  // SDL may still hold queued drawing, which has to reach the frame picture before it is shown.
  SDL_RenderFlush(device_->renderer());
  device_->present();
}

bool SdlRenderer::saveScreenshot(const std::string& path) {
  SurfacePtr frame = device_->readFrame();
  if (!frame) {
    gh::log("SdlRenderer: cannot read the frame for screenshot %s: %s", path.c_str(), SDL_GetError());
    return false;
  }
  // Through our own stream, so that a failed write (a full disk) is seen and never left as a picture.
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    gh::log("SdlRenderer: cannot write screenshot %s: %s", path.c_str(), std::strerror(errno));
    return false;
  }
  // SDL_FALSE leaves the file open when the stream is closed by the save, so that the flush and
  // close below can still report errors.
  SDL_RWops* stream = SDL_RWFromFP(file, SDL_FALSE);
  bool ok = stream && IMG_SavePNG_RW(frame.get(), stream, 1) == 0;
  // The flush stands first in the condition so that it runs even after a failed save. Buffered
  // bytes may reach the disk only here.
  ok = std::fflush(file) == 0 && !std::ferror(file) && ok;
  // Taken before fclose, which may change errno.
  const int error = errno;
  ok = std::fclose(file) == 0 && ok;
  if (ok) return true;
  gh::log("SdlRenderer: cannot write screenshot %s: %s", path.c_str(), std::strerror(error));
  std::error_code ignored;
  // Only a regular file is removed, so a path naming a device or the like is left in place.
  if (std::filesystem::is_regular_file(path, ignored)) std::filesystem::remove(path, ignored);
  return false;
}

SurfacePtr SdlRenderer::readFrame() { return device_->readFrame(); }

Color4B SdlRenderer::pixelAt(float x, float y) {
  int px = static_cast<int>(std::floor(x)), py = static_cast<int>(std::floor(kDesignHeight - y));
  SurfacePtr frame = device_->readFrame();
  if (!frame || px < 0 || py < 0 || px >= frame->w || py >= frame->h) return Color4B{0, 0, 0, 0};
  // Pitch is in bytes and a pixel takes four, so a quarter of it is the step between rows.
  Uint32 value = static_cast<const Uint32*>(frame->pixels)[py * (frame->pitch / 4) + px];
  Color4B c;
  SDL_GetRGBA(value, frame->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

}  // namespace gh

/*
 * Renders text to SDL surfaces and judges the result by size and by counting inked pixels, so no
 * reference pictures are needed. The first tests use TextRenderer directly and cover Chinese
 * glyphs, wrapping, alignment and odd input. The last goes through SdlRenderer, draws the text as
 * a tinted texture and reads the frame back. Size limits are loose because exact metrics depend on
 * the font in use.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/TextRenderer.h"

namespace gh {
namespace {

// Pixels with any coverage in columns [x0, x1) of the text picture.
int ink(const SDL_Surface* surface, int x0, int x1) {
  // The top byte of a pixel is read as alpha, which needs a 32-bit format with alpha highest.
  // Values up to 64 are not counted, which leaves out faint antialiased edges. Columns are clamped
  // to the picture, so a large x1 such as 1000 means its full width.
  int count = 0;
  for (int y = 0; y < surface->h; ++y) {
    const Uint32* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = std::max(0, x0); x < std::min(surface->w, x1); ++x) count += (row[x] >> 24) > 64;
  }
  return count;
}

bool samePixels(const SDL_Surface* a, const SDL_Surface* b) {
  if (a->w != b->w || a->h != b->h) return false;
  for (int y = 0; y < a->h; ++y) {
    // Compares row by row, 4 bytes a pixel, because pitch may include padding whose content means
    // nothing.
    if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                    static_cast<const Uint8*>(b->pixels) + y * b->pitch, a->w * 4) != 0)
      return false;
  }
  return true;
}

TEST(TextRendererTest, ChineseToastTextHasInkAndRealGlyphs) {
  TextRenderer text;
  TextStyle style;  // "Helvetica", 20: what the toast asks for
  SurfacePtr toast = text.render("温馨提示：当前没有登录哦", style);
  ASSERT_TRUE(toast);
  // At size 20 a full-width character takes about 20 pixels, so 180 leaves room for narrower
  // fonts.
  EXPECT_GT(toast->w, 12 * 15);  // twelve full-width characters
  EXPECT_GE(toast->h, 20);
  EXPECT_GT(ink(toast.get(), 0, toast->w), 400);
  // Missing glyphs would all be drawn as the same box; real ones differ.
  SurfacePtr first = text.render("温", style);
  SurfacePtr second = text.render("馨", style);
  ASSERT_TRUE(first && second);
  EXPECT_FALSE(samePixels(first.get(), second.get()));
  // A mixed text keeps both scripts.
  SurfacePtr mixed = text.render("Score 分数 100", style);
  ASSERT_TRUE(mixed);
  // Ink beyond that of "Score" alone shows that the rest of the text was drawn too. The temporary
  // surface lives until the end of the full expression, so get() stays valid inside ink().
  EXPECT_GT(ink(mixed.get(), 0, mixed->w), ink(text.render("Score", style).get(), 0, 1000));
}

TEST(TextRendererTest, WrapsToTheBoxAndAligns) {
  TextRenderer text;
  TextStyle style;
  style.size = 20;
  SurfacePtr oneLine = text.render("one two three four five six", style);
  ASSERT_TRUE(oneLine);
  // Height 0 leaves the height free: the picture is exactly 120 wide and grows by lines.
  style.dimensions = {120, 0};
  SurfacePtr wrapped = text.render("one two three four five six", style);
  ASSERT_TRUE(wrapped);
  EXPECT_EQ(wrapped->w, 120);
  EXPECT_GE(wrapped->h, 3 * oneLine->h);
  SurfacePtr chinese = text.render("温馨提示：当前没有登录哦", style);
  ASSERT_TRUE(chinese);
  EXPECT_GE(chinese->h, 2 * oneLine->h);  // CJK text breaks between any two characters

  style.dimensions = {300, 60};
  style.align = TextAlign::Right;
  style.valign = TextVAlign::Bottom;
  SurfacePtr right = text.render("Hi", style);
  ASSERT_TRUE(right);
  EXPECT_EQ(right->w, 300);
  EXPECT_EQ(right->h, 60);
  // With the text at the right edge the first 200 columns must be empty and the last 50 inked.
  EXPECT_EQ(ink(right.get(), 0, 200), 0);
  EXPECT_GT(ink(right.get(), 250, 300), 0);
  style.align = TextAlign::Center;
  SurfacePtr centred = text.render("Hi", style);
  // Counts cannot be negative, so a zero sum means that both outer thirds are empty.
  EXPECT_EQ(ink(centred.get(), 0, 100) + ink(centred.get(), 200, 300), 0);
  EXPECT_GT(ink(centred.get(), 100, 200), 0);
}

TEST(TextRendererTest, EmptyTextsAndBadBytes) {
  TextRenderer text;
  TextStyle style;
  // Without a box an empty text has no size and gives null. With a box, as below, it gives a blank
  // picture of that width.
  EXPECT_FALSE(text.render("", style));
  style.dimensions = {40, 30};
  SurfacePtr box = text.render("", style);
  ASSERT_TRUE(box);
  EXPECT_EQ(box->w, 40);
  EXPECT_EQ(ink(box.get(), 0, 40), 0);
  style.dimensions = {};
  // The bytes ff and fe never occur in UTF-8, and e6 b8 is a three-byte character cut short.
  // Neither may make the whole text fail.
  EXPECT_TRUE(text.render("bad \xff\xfe bytes \xe6\xb8", style));
}

TEST(TextRendererTest, RendererGivesTextTexturesThatDrawWhiteInk) {
  std::unique_ptr<SdlRenderer> renderer = SdlRenderer::createOffscreen();
  ASSERT_TRUE(renderer);
  TextStyle style;
  style.size = 40;
  std::shared_ptr<Texture> label = renderer->renderText("温馨提示", style);
  ASSERT_TRUE(label);
  EXPECT_GT(label->width(), 4 * 30);
  std::shared_ptr<Texture> empty = renderer->renderText("", style);
  // Here an empty text gives a texture of width 0 rather than the null that TextRenderer returns,
  // so callers can draw it without a check, as happens below.
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->width(), 0);

  renderer->beginFrame(Color4B{0, 0, 0, 255});
  Size size{float(label->width()), float(label->height())};
  renderer->drawTexture(*label, {0, 0, size.width, size.height}, size, Affine{1, 0, 0, 1, 100, 400},
                        Color4B{50, 38, 38, 255});
  renderer->drawTexture(*empty, {0, 0, 0, 0}, {10, 10}, Affine{}, Color4B{});
  renderer->endFrame();
  SurfacePtr frame = renderer->readFrame();
  ASSERT_TRUE(frame);
  int inked = 0;
  // Frame rows count from the top, while the text stands on design y 400. A label 50 high would
  // cover rows 510 to 559.
  for (int y = 960 - 400 - label->height(); y < 960 - 400; ++y) {
    const Uint32* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(frame->pixels) + y * frame->pitch);
    for (int x = 100; x < 100 + label->width(); ++x) {
      Uint8 r = 0, g = 0, b = 0, a = 0;
      // Decodes through the frame's own format, so the channel order does not matter here.
      SDL_GetRGBA(row[x], frame->format, &r, &g, &b, &a);
      // White ink times the tint gives (50, 38, 38). Over black, a pixel covered by 80 percent has
      // red 40 and is left out, as untinted white would be.
      inked += r > 40 && r < 60 && g < 45;  // the toast's text colour, fully covered
    }
  }
  EXPECT_GT(inked, 200);
}

}  // namespace
}  // namespace gh

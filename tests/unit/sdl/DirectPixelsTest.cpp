// The off-screen renderer's own pixel loops against SDL's drawing of the same frame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

#include "PictureFiles.h"
#include "platform/sdl/SdlRenderer.h"
#include "support/TempDir.h"

namespace gh {
namespace {

constexpr Color4B kWhite{255, 255, 255, 255};
// SDL truncates each step of a faded or tinted blend, where the direct loops round.
constexpr int kFadeRounding = 3;
// Tolerance, in levels per channel, for comparing plain fills with SDL's; tighter than the one for
// pictures.
constexpr int kFillRounding = 2;
constexpr int kPictureWidth = 37, kPictureHeight = 29;  // odd sides: rows end between lane groups

Affine placed(float x, float y, float scaleX = 1, float scaleY = 1) {
  return Affine{scaleX, 0, 0, scaleY, x, y};
}

// Turned clockwise by QUARTERS of a full turn, scaled by SCALE, about the design point (x, y).
Affine turned(int quarters, float x, float y, float scale = 1) {
  // Cosines of 0, 90, 180 and 270 degrees as exact integers, so no rounding from std::cos creeps
  // in. The sine is the cosine a quarter earlier: for one quarter, cosines[0] = 1 gives {0, -1, 1,
  // 0}, which sends the local up direction to the right, a clockwise turn.
  const int cosines[] = {1, 0, -1, 0};
  const float cosine = static_cast<float>(cosines[quarters % 4]) * scale;
  const float sine = static_cast<float>(cosines[(quarters + 3) % 4]) * scale;
  return Affine{cosine, -sine, sine, cosine, x, y};
}

// Every texel differs from its neighbours; alphas run through clear, partial and opaque.
std::vector<Uint32> patternPixels() {
  const Uint32 alphas[] = {0xFF, 0x00, 0x80, 0x28, 0xC8, 0xFF};
  std::vector<Uint32> pixels;
  for (int y = 0; y < kPictureHeight; ++y) {
    for (int x = 0; x < kPictureWidth; ++x) {
      // The masks keep eight bits, so the channels wrap instead of growing: at x = 7, y = 0 red is
      // 259 & 0xFF = 3.
      Uint32 r = (x * 37 + y * 11) & 0xFF, g = (x * 7 + y * 53) & 0xFF, b = (x * y * 13 + 40) & 0xFF;
      // Alpha runs through six values along a row and starts two further on in each new row, so
      // the pixel below an opaque one at x = 0 has alpha 0x80. Packed as 0xAARRGGBB, the layout
      // writePicture takes.
      pixels.push_back((alphas[(x + 2 * y) % 6] << 24) | (r << 16) | (g << 8) | b);
    }
  }
  return pixels;
}

// A renderer with its own copy of the test picture. The renderer is declared first, so on
// destruction the picture is let go before it.
struct Frame {
  std::unique_ptr<SdlRenderer> renderer;
  std::shared_ptr<Texture> picture;
};

// Holds two off-screen renderers with the same picture loaded: `direct` keeps the pixel loops
// under test, `general` has them switched off and so serves as the reference. A test passes a
// drawing function to drawn(), which wraps it in a whole frame and returns the pixels, and
// compares frames with differences() or its own arithmetic.
class DirectPixelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::vector<Uint32> pixels = patternPixels();
    ASSERT_TRUE(writePicture(dir.file("pattern.png"), kPictureWidth, kPictureHeight, pixels.data()));
    for (Frame* frame : {&direct, &general}) {
      frame->renderer = SdlRenderer::createOffscreen();
      ASSERT_TRUE(frame->renderer);
      frame->picture = frame->renderer->loadTexture(dir.file("pattern.png"));
      ASSERT_TRUE(frame->picture);
    }
    general.renderer->setDirectPixels(false);
  }

  using Draw = std::function<void(SdlRenderer&, const Texture&)>;

  // FRAME's picture of DRAW over opaque bars, so that blending shows.
  static SurfacePtr drawn(Frame& frame, const Draw& draw) {
    // Design y runs upwards, so the yellow bar is the bottom 120 rows of the frame and the blue
    // one spans 160 to 250. A picture placed at y = 150 straddles bare background and blue, which
    // tests blending over both.
    frame.renderer->beginFrame(Color4B{30, 40, 50, 255});
    frame.renderer->fillRect({0, 0, 540, 120}, placed(0, 0), Color4B{250, 220, 20, 255});
    frame.renderer->fillRect({0, 0, 540, 90}, placed(0, 160), Color4B{20, 90, 240, 255});
    draw(*frame.renderer, *frame.picture);
    frame.renderer->endFrame();
    return frame.renderer->readFrame();
  }

  // The pixels of ACTUAL that differ from EXPECTED (inside AREA, else OUTSIDE) by more than TOLERANCE
  // in a channel; the first few are reported.
  static int differences(const SDL_Surface& actual, const SDL_Surface& expected, int tolerance,
                         const SDL_Rect* area = nullptr, const SDL_Surface* outside = nullptr) {
    int count = 0;
    for (int y = 0; y < kDesignHeight; ++y) {
      for (int x = 0; x < kDesignWidth; ++x) {
        const SDL_Point at{x, y};
        // Without AREA the whole frame is held against EXPECTED. With it, OUTSIDE must be given
        // too, because it is dereferenced for each pixel beyond the area.
        const SDL_Surface& reference = !area || SDL_PointInRect(&at, area) ? expected : *outside;
        // Steps by each surface's own pitch and four bytes a pixel, so the two may have different
        // row padding but must share the same 32-bit format.
        const Uint8* a = static_cast<const Uint8*>(actual.pixels) + y * actual.pitch + 4 * x;
        const Uint8* b = static_cast<const Uint8*>(reference.pixels) + y * reference.pitch + 4 * x;
        bool same = true;
        for (int c = 0; c < 4; ++c) same = same && std::abs(a[c] - b[c]) <= tolerance;
        // The count goes up for each differing pixel, but only the first three add a message,
        // which keeps a wholly wrong frame from flooding the log.
        if (!same && count++ < 3) ADD_FAILURE() << "difference at pixel " << x << ", " << y;
      }
    }
    return count;
  }

  // Direct drawing against SDL's, to within TOLERANCE levels.
  int mismatchesWithSdl(const Draw& draw, int tolerance) {
    SurfacePtr ours = drawn(direct, draw), sdl = drawn(general, draw);
    // A frame that could not be read back gives -1, which fails the callers' comparison with 0
    // just as a difference would.
    return ours && sdl ? differences(*ours, *sdl, tolerance) : -1;
  }

  TempDir dir;
  Frame direct, general;
};

struct CopyCase {
  const char* name;
  Rect source;
  Size size;
  Affine at;
  Color4B tint;
  std::optional<Rect> clip;
};

TEST_F(DirectPixelsTest, PicturesMatchSdl) {
  const Rect whole{0, 0, kPictureWidth, kPictureHeight};
  const Size natural{kPictureWidth, kPictureHeight};
  const CopyCase cases[] = {
      {"unscaled", whole, natural, placed(20, 30), kWhite, std::nullopt},
      {"source rectangle", {5, 3, 20, 17}, {20, 17}, placed(101, 30), kWhite, std::nullopt},
      {"scaled down", whole, {36, 28}, placed(150, 30, 0.5f, 0.5f), kWhite, std::nullopt},
      {"scaled up", whole, natural, placed(200, 10, 3, 3), kWhite, std::nullopt},
      {"tinted", whole, natural, placed(20, 150), Color4B{255, 128, 0, 255}, std::nullopt},
      {"faded", whole, natural, placed(70, 150), Color4B{255, 255, 255, 100}, std::nullopt},
      {"tinted, faded and scaled",
       whole,
       {38, 30},
       placed(120, 150, 1.5f, 1.5f),
       Color4B{90, 200, 255, 180},
       std::nullopt},
      {"mirrored", whole, natural, placed(250, 150, -1, 1), kWhite, std::nullopt},
      {"upside down", whole, natural, placed(300, 180, 1, -1), kWhite, std::nullopt},
      {"clipped", whole, natural, placed(350, 100), kWhite, Rect{360, 110, 13, 100}},
      {"half a turn", whole, natural, turned(2, 400, 400), kWhite, std::nullopt},
      {"half a turn, tinted and faded",
       {1, 1, 36, 28},
       {36, 28},
       turned(2, 300, 600),
       Color4B{90, 200, 255, 180},
       std::nullopt},
  };
  for (const CopyCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(mismatchesWithSdl(
                  [&](SdlRenderer& renderer, const Texture& picture) {
                    // The clip is pushed and popped inside the drawing function, so both renderers
                    // get the same sequence of calls and the clip does not outlast the picture.
                    if (c.clip) renderer.pushClip(*c.clip);
                    renderer.drawTexture(picture, c.source, c.size, c.at, c.tint);
                    if (c.clip) renderer.popClip();
                  },
                  kFadeRounding),
              0);
  }
}

// Oblique turns, where SDL samples otherwise: each pixel against its texel found the plain way (the
// pixel centre mapped back through the transform), blended with rounding. Pixels whose centre maps
// within a hair of a texel's edge may take either texel and are left out.
TEST_F(DirectPixelsTest, ObliqueTurnsTakeTheTexelUnderEachPixelCentre) {
  struct Turn {
    const char* name;
    float degrees, scale, x, y;
    Color4B tint;
  };
  const Turn turns[] = {
      {"30 degrees", 30, 1, 100, 500, kWhite},
      {"scaled up, faded", -47, 3.3f, 260, 640, Color4B{255, 255, 255, 150}},
      {"tinted, off the frame's edge", 100, 2, 530, 880, Color4B{90, 200, 255, 180}},
  };
  const std::vector<Uint32> texels = patternPixels();
  for (const Turn& turn : turns) {
    SCOPED_TRACE(turn.name);
    const float r = turn.degrees * static_cast<float>(M_PI) / 180;
    const Affine m{turn.scale * std::cos(r),
                   -turn.scale * std::sin(r),
                   turn.scale * std::sin(r),
                   turn.scale * std::cos(r),
                   turn.x,
                   turn.y};
    // The frame with bars alone gives the colour under each pixel, which the expected blend below
    // starts from.
    SurfacePtr before = drawn(direct, [](SdlRenderer&, const Texture&) {});
    SurfacePtr after = drawn(direct, [&](SdlRenderer& renderer, const Texture& picture) {
      renderer.drawTexture(picture, {0, 0, kPictureWidth, kPictureHeight}, {kPictureWidth, kPictureHeight}, m,
                           turn.tint);
    });
    ASSERT_TRUE(before && after);
    // For a turn with uniform scale this is the scale squared, about 10.89 for 3.3; dividing by it
    // undoes the scaling in the inverse.
    const double det = double(m.a) * m.d - double(m.b) * m.c;
    int checked = 0, wrong = 0;
    for (int y = 0; y < kDesignHeight; ++y) {
      for (int x = 0; x < kDesignWidth; ++x) {
        // Frame rows count from the top and design y from the bottom, so the row's centre is
        // flipped before the transform's origin is taken off.
        const double dx = x + 0.5 - m.tx, dy = (kDesignHeight - (y + 0.5)) - m.ty;
        // The inverse of the 2x2 part, where a point maps as x = a*lx + c*ly and y = b*lx + d*ly.
        const double lx = (m.d * dx - m.c * dy) / det, ly = (-m.b * dx + m.a * dy) / det;
        const double u = lx, v = kPictureHeight - ly;  // picture rows run down
        const double hair = 1e-3;
        // Single-precision drawing and this double-precision inverse can fall on different sides
        // of an edge that close, so neither texel could be called wrong.
        if (std::fabs(u - std::round(u)) < hair || std::fabs(v - std::round(v)) < hair) continue;
        const Uint8* under = static_cast<const Uint8*>(before->pixels) + y * before->pitch + 4 * x;
        const Uint8* got = static_cast<const Uint8*>(after->pixels) + y * after->pitch + 4 * x;
        // Pixels whose centre falls outside the picture keep this value, so paint spilling past
        // its edges counts as wrong.
        Uint8 expected[4] = {under[0], under[1], under[2], under[3]};
        if (u >= 0 && u < kPictureWidth && v >= 0 && v < kPictureHeight) {
          // Both coordinates are known to be non-negative here, so the int casts round down to the
          // texel's column and row.
          const Uint32 t = texels[static_cast<size_t>(int(v) * kPictureWidth + int(u))];
          // Shifting the ARGB texel by 0, 8, 16 and 24 bits yields blue, green, red, alpha, so the
          // tint is listed in that order.
          const int tints[4] = {turn.tint.b, turn.tint.g, turn.tint.r, turn.tint.a};
          int channel[4];
          // The tint scales alpha along with the colours: a texel alpha of 128 under a tint alpha
          // of 180 becomes 90, and that product weighs the blend below.
          for (int c = 0; c < 4; ++c) channel[c] = int((t >> (8 * c)) & 0xFF) * tints[c] / 255;
          const int alpha = channel[3];
          for (int c = 0; c < 3; ++c)
            expected[c] = Uint8((channel[c] * alpha + under[c] * (255 - alpha)) / 255);
        }
        ++checked;
        bool same = true;
        // Colour channels alone are compared. The tolerance also absorbs the fractions dropped by
        // the integer divisions above.
        for (int c = 0; c < 3; ++c) same = same && std::abs(got[c] - expected[c]) <= kFadeRounding;
        if (!same && wrong++ < 3) ADD_FAILURE() << "pixel " << x << ", " << y;
      }
    }
    EXPECT_EQ(wrong, 0) << "of " << checked;
  }
}

// SDL's quarter turns land a pixel off, so this one is checked texel by texel against an upright copy.
TEST_F(DirectPixelsTest, AQuarterTurnPutsEveryTexelInItsTurnedPlace) {
  SurfacePtr frame = drawn(direct, [](SdlRenderer& renderer, const Texture& picture) {
    const Rect whole{0, 0, kPictureWidth, kPictureHeight};
    renderer.drawTexture(picture, whole, {kPictureWidth, kPictureHeight}, placed(20, 300), kWhite);
    // Turning clockwise about (400, 300) puts the picture to the right of and below that point, 29
    // wide and 37 high. Both copies lie clear of the bars, so translucent texels blend with the
    // same background and can be compared exactly.
    renderer.drawTexture(picture, whole, {kPictureWidth, kPictureHeight}, turned(1, 400, 300), kWhite);
  });
  ASSERT_TRUE(frame);
  const auto pixel = [&](int x, int y) {
    return static_cast<const Uint32*>(frame->pixels)[y * frame->pitch / 4 + x];
  };
  // First frame rows of the two copies. The upright one stands on design y = 300 and so begins a
  // picture height above it; the turned one hangs down from that line.
  const int uprightTop = kDesignHeight - 300 - kPictureHeight, turnedTop = kDesignHeight - 300;
  int misplaced = 0;
  for (int row = 0; row < kPictureHeight; ++row) {
    for (int column = 0; column < kPictureWidth; ++column) {
      // Clockwise, the picture's left column becomes its top row, read from the right.
      const int x = 400 + kPictureHeight - 1 - row, y = turnedTop + column;
      misplaced += pixel(x, y) != pixel(20 + column, uprightTop + row);
    }
  }
  EXPECT_EQ(misplaced, 0);
  // The frame's top left corner was not drawn on, so it supplies the plain background colour.
  EXPECT_EQ(pixel(399, turnedTop), pixel(0, 0)) << "nothing left of the turned picture";
  EXPECT_EQ(pixel(400 + kPictureHeight, turnedTop), pixel(0, 0)) << "nothing right of it";
}

// SDL samples a clipped scaled picture afresh from the clip's edge; the direct loops cut it in place.
TEST_F(DirectPixelsTest, ClippingCutsAScaledPictureWithoutMovingIt) {
  // The clip's top edge cuts 29 of the scaled picture's rows, 14 and a half texels, and its right
  // edge also falls inside a texel. Sampling that restarted at the clip's edge would shift the
  // texels there.
  const Rect clip{410, 50, 47, 39};
  const auto picture = [](SdlRenderer& renderer, const Texture& texture) {
    renderer.drawTexture(texture, {0, 0, kPictureWidth, kPictureHeight}, {kPictureWidth, kPictureHeight},
                         placed(400, 60, 2, 2), kWhite);
  };
  SurfacePtr whole = drawn(direct, picture);
  SurfacePtr none = drawn(direct, [](SdlRenderer&, const Texture&) {});
  SurfacePtr clipped = drawn(direct, [&](SdlRenderer& renderer, const Texture& texture) {
    renderer.pushClip(clip);
    picture(renderer, texture);
    renderer.popClip();
  });
  ASSERT_TRUE(whole && none && clipped);
  // The clip reaches up to design y = 50 + 39 = 89, so its first frame row is that far above the
  // bottom.
  const SDL_Rect inside{410, kDesignHeight - 89, 47, 39};  // rows from the top
  // No tolerance: inside the clip the pixels must equal the unclipped drawing, and outside it the
  // frame without any picture.
  EXPECT_EQ(differences(*clipped, *whole, 0, &inside, none.get()), 0);
}

struct FillCase {
  const char* name;
  Rect local;
  Color4B color;
  std::optional<Rect> clip;
};

TEST_F(DirectPixelsTest, AxisAlignedFillsMatchSdl) {
  // Odd widths and offsets make rows start and end away from multiples of four, and the alpha of 1
  // shows whether a tiny change survives rounding.
  const FillCase cases[] = {
      {"opaque", {10, 20, 101, 57}, Color4B{200, 80, 40, 255}, std::nullopt},
      {"dim over everything", {0, 0, 540, 960}, Color4B{0, 0, 0, 160}, std::nullopt},
      {"translucent colour", {13, 5, 203, 250}, Color4B{200, 80, 40, 200}, std::nullopt},
      {"barely visible", {3, 100, 7, 7}, Color4B{255, 255, 255, 1}, std::nullopt},
      {"clipped", {0, 0, 540, 960}, Color4B{40, 250, 90, 90}, Rect{31, 47, 263, 101}},
  };
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(mismatchesWithSdl(
                  [&](SdlRenderer& renderer, const Texture&) {
                    if (c.clip) renderer.pushClip(*c.clip);
                    renderer.fillRect(c.local, placed(0, 0), c.color);
                    if (c.clip) renderer.popClip();
                  },
                  kFillRounding),
              0);
  }
}

TEST_F(DirectPixelsTest, FillsBlendToTheNearestLevel) {
  struct Case {
    Color4B fill, expected;  // over the yellow bar (250, 220, 20)
  };
  // Worked through for black at alpha 160: 95/255 of the bar remains, so 250 gives 93.1, 220 gives
  // 82.0 and 20 gives 7.5 before rounding, stored as 93, 82 and 7. White at alpha 1 lifts 20 to
  // 20.9, which has to become 21; cutting off the fraction would leave 20.
  const Case cases[] = {
      {{0, 0, 0, 160}, {93, 82, 7, 255}},
      {{255, 255, 255, 1}, {250, 220, 21, 255}},
      {{200, 80, 40, 200}, {211, 110, 36, 255}},
  };
  for (const Case& c : cases) {
    SurfacePtr frame = drawn(direct, [&](SdlRenderer& renderer, const Texture&) {
      renderer.fillRect({0, 0, 101, 50}, placed(0, 0), c.fill);
    });
    ASSERT_TRUE(frame);
    for (int x : {99, 100}) {  // four at a time, and the row's last one alone
      const Uint32 pixel =
          static_cast<const Uint32*>(frame->pixels)[(kDesignHeight - 10) * frame->pitch / 4 + x];
      Color4B actual;
      SDL_GetRGBA(pixel, frame->format, &actual.r, &actual.g, &actual.b, &actual.a);
      EXPECT_EQ(actual.r, c.expected.r) << x;
      EXPECT_EQ(actual.g, c.expected.g) << x;
      EXPECT_EQ(actual.b, c.expected.b) << x;
      EXPECT_EQ(actual.a, c.expected.a) << x;
    }
  }
}

// Neighbours at fractional positions share their edge: no pixel is left out or drawn twice.
TEST_F(DirectPixelsTest, FractionalNeighboursTileWithoutGapsOrOverlaps) {
  // The same strip once as a fill and once as a one-texel picture stretched to its size, so both
  // paths must agree on which pixels a fractional edge owns.
  const std::function<void(SdlRenderer&, const Texture&, float)> draws[] = {
      [](SdlRenderer& r, const Texture&, float x) {
        r.fillRect({0, 0, 31.6f, 20}, placed(x, 400), Color4B{255, 255, 255, 128});
      },
      [](SdlRenderer& r, const Texture& picture, float x) {
        r.drawTexture(picture, {0, 0, 1, 1}, {31.6f, 20}, placed(x, 400), Color4B{255, 255, 255, 128});
      },
  };
  const Uint32 white = 0xFFFFFFFF;
  ASSERT_TRUE(writePicture(dir.file("white.png"), 1, 1, &white));
  std::shared_ptr<Texture> whitePicture = direct.renderer->loadTexture(dir.file("white.png"));
  ASSERT_TRUE(whitePicture);
  for (const auto& draw : draws) {
    SdlRenderer& renderer = *direct.renderer;
    renderer.beginFrame(Color4B{0, 0, 0, 255});
    // Each strip is 31.6 wide and starts where the last one ends, so the row spans 10.6 to 105.4
    // with joints at 42.2 and 73.8.
    for (float x : {10.6f, 42.2f, 73.8f}) draw(renderer, *whitePicture, x);
    renderer.endFrame();
    for (int x = 11; x < 105; ++x) {
      SCOPED_TRACE(x);
      // Half-transparent white over black gives 128 when drawn once; a pixel left out would read 0
      // and one drawn twice about 192.
      EXPECT_NEAR(renderer.pixelAt(x + 0.5f, 410).r, 128, 1);
    }
    // The centres of pixels 10 and 105, at 10.5 and 105.5, lie just outside the row, so neither
    // may be painted.
    EXPECT_EQ(renderer.pixelAt(10.5f, 410).r, 0);
    EXPECT_EQ(renderer.pixelAt(105.5f, 410).r, 0);
  }
}

}  // namespace
}  // namespace gh

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <vector>

#include "PictureFiles.h"
#include "platform/Log.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/TextTextureCache.h"
#include "support/TempDir.h"

namespace gh {
namespace {

constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kRed{255, 0, 0, 255};

// Clockwise rotation by DEGREES about the design point (cx, cy) of a node whose origin sits there.
Affine rotatedAt(float degrees, float cx, float cy) {
  float r = degrees * static_cast<float>(M_PI) / 180;
  return Affine{std::cos(r), -std::sin(r), std::sin(r), std::cos(r), cx, cy};
}

Affine at(float x, float y) { return Affine{1, 0, 0, 1, x, y}; }

void expectColor(Color4B actual, Color4B expected, int tolerance = 3) {
  EXPECT_NEAR(actual.r, expected.r, tolerance);
  EXPECT_NEAR(actual.g, expected.g, tolerance);
  EXPECT_NEAR(actual.b, expected.b, tolerance);
}

class SdlRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    renderer = SdlRenderer::createOffscreen();
    ASSERT_TRUE(renderer);
    // A 64 x 64 picture of four quarters: red, green on the top row; blue, white below.
    const Uint32 quarters[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    std::vector<Uint32> pixels(64 * 64);
    for (int i = 0; i < 64 * 64; ++i) pixels[i] = quarters[(i / 64 / 32) * 2 + (i % 64) / 32];
    ASSERT_TRUE(writePicture(dir.file("quad.png"), 64, 64, pixels.data()));
    quad = renderer->loadTexture(dir.file("quad.png"));
    ASSERT_TRUE(quad);
  }

  TempDir dir;
  std::unique_ptr<SdlRenderer> renderer;
  std::shared_ptr<Texture> quad;
};

TEST_F(SdlRendererTest, FillsRectanglesInDesignSpaceWithOpacity) {
  renderer->beginFrame(kBlack);
  renderer->fillRect({10, 20, 100, 50}, Affine{}, kRed);
  renderer->fillRect({0, 0, 60, 60}, at(300, 800), Color4B{255, 255, 255, 128});
  renderer->endFrame();
  expectColor(renderer->pixelAt(50, 40), kRed);  // y runs up from the bottom edge
  expectColor(renderer->pixelAt(50, 75), kBlack);
  expectColor(renderer->pixelAt(5, 40), kBlack);
  expectColor(renderer->pixelAt(330, 830), Color4B{128, 128, 128, 255});
  expectColor(renderer->pixelAt(330, 870), kBlack);
}

TEST_F(SdlRendererTest, DrawingStaysInsideTheIntersectionOfTheClips) {
  renderer->beginFrame(kBlack);
  renderer->pushClip({100, 100, 200, 200});
  renderer->drawTexture(*quad, {0, 0, 64, 64}, {400, 400}, at(0, 0), Color4B{255, 255, 255, 255});
  renderer->pushClip({200, 50, 200, 100});  // with the first: 200..300 x 100..150
  renderer->fillRect({0, 0, 540, 960}, Affine{}, kRed);
  renderer->popClip();
  renderer->popClip();
  renderer->fillRect({500, 900, 40, 60}, Affine{}, kRed);
  renderer->endFrame();
  expectColor(renderer->pixelAt(250, 125), kRed);
  expectColor(renderer->pixelAt(350, 125), kBlack);  // inside the second clip only
  expectColor(renderer->pixelAt(250, 175), Color4B{255, 255, 255, 255});
  expectColor(renderer->pixelAt(150, 290), kRed);  // the picture's red quarter, inside the first clip
  expectColor(renderer->pixelAt(150, 310), kBlack);
  expectColor(renderer->pixelAt(50, 50), kBlack);
  expectColor(renderer->pixelAt(520, 930), kRed);  // no clip left
}

TEST_F(SdlRendererTest, RotatedFillCoversTheTurnedShapeOnly) {
  renderer->beginFrame(kBlack);
  // A 200 x 20 bar turned by 90 degrees clockwise about its origin points straight down.
  renderer->fillRect({0, -10, 200, 20}, rotatedAt(90, 270, 480), kRed);
  renderer->endFrame();
  expectColor(renderer->pixelAt(270, 400), kRed);
  expectColor(renderer->pixelAt(270, 300), kRed);
  expectColor(renderer->pixelAt(370, 480), kBlack);
  expectColor(renderer->pixelAt(270, 500), kBlack);
}

TEST_F(SdlRendererTest, TexturedQuadKeepsPictureOrientationAndRotates) {
  renderer->beginFrame(kBlack);
  renderer->drawTexture(*quad, {0, 0, 64, 64}, {100, 100}, at(100, 100), Color4B{});
  renderer->drawTexture(*quad, {0, 0, 64, 64}, {100, 100}, rotatedAt(90, 300, 300), Color4B{});
  renderer->endFrame();
  // Upright: the picture's top row is at the top.
  expectColor(renderer->pixelAt(125, 175), kRed);
  expectColor(renderer->pixelAt(175, 175), Color4B{0, 255, 0, 255});
  expectColor(renderer->pixelAt(125, 125), Color4B{0, 0, 255, 255});
  expectColor(renderer->pixelAt(175, 125), Color4B{255, 255, 255, 255});
  // Turned a quarter clockwise about (300, 300): the quad spans x 300..400, y 200..300 and its
  // top-left corner moved to the top right.
  expectColor(renderer->pixelAt(375, 275), kRed);
  expectColor(renderer->pixelAt(375, 225), Color4B{0, 255, 0, 255});
  expectColor(renderer->pixelAt(325, 275), Color4B{0, 0, 255, 255});
  expectColor(renderer->pixelAt(325, 225), Color4B{255, 255, 255, 255});
}

TEST_F(SdlRendererTest, TintOpacityAndSourceRectangle) {
  renderer->beginFrame(kBlack);
  // Only the white quarter, tinted red at half opacity, stretched over 50 x 50.
  renderer->drawTexture(*quad, {32, 32, 32, 32}, {50, 50}, at(10, 10), Color4B{255, 0, 0, 128});
  // Fully transparent draws nothing.
  renderer->drawTexture(*quad, {0, 0, 64, 64}, {50, 50}, at(100, 10), Color4B{255, 255, 255, 0});
  renderer->endFrame();
  expectColor(renderer->pixelAt(35, 35), Color4B{128, 0, 0, 255});
  expectColor(renderer->pixelAt(125, 35), kBlack);
}

// The texture cache reports each such name once (MissingPictureTest); the backend stays quiet.
TEST_F(SdlRendererTest, MissingOrBrokenPictureGivesNullAndNoLogLine) {
  std::ofstream(dir.file("broken.png")) << "this is not a picture";
  LogRecorder::start();
  LogRecorder::clear();
  LogRecorder::setQuiet(true);
  for (int attempt = 0; attempt < 3; ++attempt) {
    EXPECT_FALSE(renderer->loadTexture(dir.file("missing.png")));
    EXPECT_FALSE(renderer->loadTexture(dir.file("broken.png")));
  }
  LogRecorder::setQuiet(false);
  std::vector<std::string> lines = LogRecorder::lines();
  LogRecorder::stop();
  EXPECT_TRUE(lines.empty());
}

TEST_F(SdlRendererTest, ScreenshotIsThePngOfTheLastFrame) {
  renderer->beginFrame(kBlack);
  renderer->fillRect({0, 0, 540, 480}, Affine{}, Color4B{0, 128, 255, 255});
  renderer->endFrame();
  ASSERT_TRUE(renderer->saveScreenshot(dir.file("shot.png")));
  EXPECT_FALSE(renderer->saveScreenshot(dir.file("no/such/folder/shot.png")));

  SDL_Surface* shot = IMG_Load(dir.file("shot.png").c_str());
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->w, 540);
  EXPECT_EQ(shot->h, 960);
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
  auto pixel = [&](int x, int y) { return static_cast<Uint32*>(argb->pixels)[y * argb->pitch / 4 + x]; };
  EXPECT_EQ(pixel(10, 900) & 0xFFFFFF, 0x0080FFu);  // bottom half, rows counted from the top
  EXPECT_EQ(pixel(10, 100) & 0xFFFFFF, 0x000000u);
  SDL_FreeSurface(argb);
  SDL_FreeSurface(shot);
}

// A 74-byte PNG whose header declares 60 000 x 60 000 is refused from its header, with a line,
// before anything is decoded or allocated.
TEST_F(SdlRendererTest, APictureDeclaringAHugeSizeIsRefusedFromItsHeader) {
  std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
  for (uint32_t side : {60000u, 60000u})
    for (int shift = 24; shift >= 0; shift -= 8) png += static_cast<char>((side >> shift) & 0xFF);
  png += std::string("\x08\x06\0\0\0", 5);
  png.resize(74, '\0');
  std::ofstream(dir.file("huge.png"), std::ios::binary) << png;
  LogRecorder::start();
  LogRecorder::clear();
  LogRecorder::setQuiet(true);
  EXPECT_FALSE(renderer->loadTexture(dir.file("huge.png")));
  LogRecorder::setQuiet(false);
  EXPECT_TRUE(LogRecorder::contains("declares 60000 x 60000"));
  LogRecorder::stop();
  EXPECT_TRUE(renderer->loadTexture(dir.file("quad.png"))) << "a picture of a sane size still loads";
}

TEST_F(SdlRendererTest, AScreenshotThatCannotBeWrittenFailsAndLeavesNoPicture) {
  renderer->beginFrame(kBlack);
  renderer->endFrame();
  LogRecorder::start();
  LogRecorder::setQuiet(true);
  EXPECT_FALSE(renderer->saveScreenshot("/dev/full"));
  LogRecorder::setQuiet(false);
  EXPECT_TRUE(LogRecorder::contains("cannot write screenshot /dev/full"));
  LogRecorder::stop();
}

TEST_F(SdlRendererTest, ATextShownBeforeInTheSameStyleIsNotRenderedAgain) {
  TextStyle style;
  style.size = 24;
  const std::shared_ptr<Texture> first = renderer->renderText("分数 120", style);
  ASSERT_TRUE(first);
  EXPECT_EQ(renderer->renderText("分数 120", style), first);
  EXPECT_NE(renderer->renderText("分数 121", style), first);
  TextStyle larger = style;
  larger.size = 30;
  const std::shared_ptr<Texture> big = renderer->renderText("分数 120", larger);
  EXPECT_NE(big, first);
  EXPECT_GT(big->height(), first->height()) << "each size is set, though the font file is opened once";
}

TEST(TextTextureCacheTest, TheLeastRecentlyUsedTextsGoFirstPastThePixelBudget) {
  TextTextureCache cache(300);
  const TextStyle style;
  for (const char* text : {"a", "b", "c"}) cache.add(text, style, std::make_shared<Texture>(10, 10));
  ASSERT_TRUE(cache.find("a", style));  // a is now the most recent
  cache.add("d", style, std::make_shared<Texture>(10, 10));
  EXPECT_TRUE(cache.find("a", style));
  EXPECT_FALSE(cache.find("b", style));
  EXPECT_TRUE(cache.find("c", style) && cache.find("d", style));
  EXPECT_EQ(cache.pixels(), 300u);
  cache.add("huge", style, std::make_shared<Texture>(20, 20));
  EXPECT_FALSE(cache.find("huge", style)) << "larger than the whole budget: never kept";
  EXPECT_TRUE(cache.find("d", style));
}

TEST_F(SdlRendererTest, TexturesMayOutliveTheRenderer) {
  renderer.reset();
  EXPECT_EQ(quad->width(), 64);
  quad.reset();  // frees its SDL texture on a still-living device
}

// Sets (or, with null, removes) environment variables for one scope.
class ScopedEnv {
 public:
  ScopedEnv(std::initializer_list<std::pair<const char*, const char*>> values) {
    for (auto [name, value] : values) {
      const char* old = std::getenv(name);
      saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
      value ? setenv(name, value, 1) : unsetenv(name);
    }
  }
  ~ScopedEnv() {
    for (auto& [name, value] : saved_) value ? setenv(name, value->c_str(), 1) : unsetenv(name);
  }

 private:
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

bool hasDisplay() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kLeakChecked = true;
#elif defined(__has_feature)
constexpr bool kLeakChecked = __has_feature(address_sanitizer);
#else
constexpr bool kLeakChecked = false;
#endif

TEST(SdlWindowTest, NoDisplayIsReportedCleanly) {
  const char* drivers[] = {"no-such-driver", nullptr};  // nullptr: SDL's own choice with no display
  for (const char* driver : drivers) {
    ScopedEnv env{{"SDL_VIDEODRIVER", driver}, {"DISPLAY", nullptr}, {"WAYLAND_DISPLAY", nullptr}};
    LogRecorder::setQuiet(true);
    std::string error;
    std::unique_ptr<SdlRenderer> window = SdlRenderer::createWindow(WindowOptions{}, error);
    LogRecorder::setQuiet(false);
    EXPECT_FALSE(window) << (driver ? driver : "default");
    EXPECT_NE(error.find("display"), std::string::npos) << error;
  }
}

TEST(SdlWindowTest, WindowDrawsAndReadsBackItsFrame) {
  // Without a display, SDL's invisible window driver still runs the whole window path. It loads
  // and unloads graphics libraries that leave unfreed memory behind, which a leak-checked build
  // cannot tell from ours, so those builds test the window only on a real display.
  if (!hasDisplay() && kLeakChecked) GTEST_SKIP() << "no display in a leak-checked build";
  ScopedEnv env{{"SDL_VIDEODRIVER", hasDisplay() ? std::getenv("SDL_VIDEODRIVER") : "offscreen"}};
  std::string error;
  std::unique_ptr<SdlRenderer> window = SdlRenderer::createWindow(WindowOptions{"test", 0.5f}, error);
  if (!window) GTEST_SKIP() << "no display: " << error;
  int width = 0, height = 0;
  SDL_GetWindowSize(window->window(), &width, &height);
  EXPECT_EQ(width, 270);
  EXPECT_EQ(height, 480);
  window->beginFrame(kBlack);
  window->fillRect({0, 0, 100, 100}, Affine{}, kRed);
  window->endFrame();
  expectColor(window->pixelAt(50, 50), kRed);
  expectColor(window->pixelAt(200, 200), kBlack);
}

}  // namespace
}  // namespace gh

// Missing and broken pictures on the off-screen surface: a placeholder of the node's size, one log
// line per name, never a crash.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/LabelAtlas.h"
#include "platform/Log.h"
#include "platform/MissingPicture.h"
#include "platform/Scale9Sprite.h"
#include "platform/Sprite.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LoadingBar.h"
#include "support/TempDir.h"

namespace gh {
namespace {

// The channels differ from both checker colours, (255, 0, 255) and (64, 0, 64), so a background
// pixel can never pass for a drawn one.
constexpr Color4B kClear{10, 20, 30, 255};

// Gives each test its own asset folder, off-screen renderer and emptied log. The asset root,
// director and log recorder are shared by the whole process, so TearDown has to put them back for
// the tests that follow.
class MissingPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    oldRoot_ = FileUtils::instance().assetRoot();
    FileUtils::instance().setAssetRoot(assets_.path());
    // This file exists but cannot be decoded, which is a different failure from the "pic/..."
    // names, for which there is no file at all.
    std::ofstream(assets_.file("broken.png")) << "not a picture at all";
    std::unique_ptr<SdlRenderer> renderer = SdlRenderer::createOffscreen();
    ASSERT_TRUE(renderer);
    // Taken before the move below empties the local pointer. The director owns the renderer from
    // then on, so surface_ must not be used after TearDown sets the renderer to null.
    surface_ = renderer.get();
    director().setRenderer(std::move(renderer));
    director().setClearColor(kClear);
    LogRecorder::start();
    LogRecorder::clear();
    LogRecorder::setQuiet(true);
  }
  void TearDown() override {
    director().end();
    director().setRenderer(nullptr);
    LogRecorder::setQuiet(false);
    LogRecorder::stop();
    FileUtils::instance().setAssetRoot(oldRoot_);
  }
  static Director& director() { return Director::getInstance(); }

  // Compares exactly, with no tolerance, so sample points must lie well inside a cell. Alpha is
  // not compared.
  void expectLight(float x, float y) {
    const Color4B c = surface_->pixelAt(x, y);
    EXPECT_TRUE(c.r == 255 && c.g == 0 && c.b == 255) << "at " << x << ", " << y;
  }
  void expectDark(float x, float y) {
    const Color4B c = surface_->pixelAt(x, y);
    EXPECT_TRUE(c.r == 64 && c.g == 0 && c.b == 64) << "at " << x << ", " << y;
  }
  void expectClear(float x, float y) {
    const Color4B c = surface_->pixelAt(x, y);
    EXPECT_TRUE(c.r == kClear.r && c.g == kClear.g && c.b == kClear.b) << "at " << x << ", " << y;
  }
  // Counts lines that contain both "TextureCache" and the name. It is a substring match, but
  // "pic/gone.png" does not match a line about "pic/gone_p.png".
  static int cacheLinesNaming(const std::string& name) {
    int count = 0;
    for (const std::string& line : LogRecorder::lines())
      count += line.find("TextureCache") != std::string::npos && line.find(name) != std::string::npos;
    return count;
  }

  SdlRenderer* surface_ = nullptr;
  TempDir assets_;
  std::string oldRoot_;
};

// Checks the 4 x 4 checker of a box whose bottom-left corner is (x, y): light first, then dark.
#define EXPECT_CHECKER(x, y, width, height)                \
  do {                                                     \
    const float cw = (width) / 4.0f, ch = (height) / 4.0f; \
    expectLight((x) + cw / 2, (y) + ch / 2);               \
    expectDark((x) + cw * 1.5f, (y) + ch / 2);             \
    expectDark((x) + cw / 2, (y) + ch * 1.5f);             \
    expectLight((x) + cw * 3.5f, (y) + ch * 3.5f);         \
    expectClear((x)-2, (y) + ch / 2);                      \
    expectClear((x) + (width) + 2, (y) + (height)-2);      \
  } while (0)

TEST_F(MissingPictureTest, EveryPictureNodeDrawsAPlaceholderOfItsSize) {
  director().runWithScene(Scene::create());
  Scene* scene = director().getRunningScene();
  // Positioned by its centre: 80 x 40 about (100, 820) puts the bottom-left corner at (60, 800),
  // where the checker is expected below.
  Ptr<Sprite> sprite = Sprite::create("pic/none.png", Rect{0, 0, 80, 40});  // size from its rectangle
  sprite->setPosition(100, 820);
  scene->addChild(sprite);
  Ptr<Sprite> unsized = Sprite::create("pic/none.png");  // no size known: a square about its origin
  unsized->setPosition(400, 820);
  scene->addChild(unsized);
  Ptr<ui::ImageView> image = ui::ImageView::create("broken.png");
  image->setContentSize({120, 80});
  image->setPosition({270, 600});
  scene->addChild(image);
  Ptr<ui::Button> button = ui::Button::create("pic/gone.png", "pic/gone_p.png");
  button->setContentSize({100, 60});
  button->setPosition({270, 300});
  scene->addChild(button);
  // The preferred size, not the 68 x 68 source rectangle, sets the placeholder: 160 x 100 about
  // (120, 120) starts at (40, 70).
  Ptr<Scale9Sprite> panel = Scale9Sprite::create("broken.png", Rect{0, 0, 68, 68}, Rect{16, 16, 36, 36});
  panel->setPreferredSize({160, 100});
  panel->setPosition(120, 120);
  scene->addChild(panel);
  Ptr<LabelAtlas> digits = LabelAtlas::create("12", "pic/digits.png", 20, 30, '0');  // 40 x 30, anchor 0, 0
  digits->setPosition(420, 100);
  scene->addChild(digits);
  // The full bar would span x 170 to 370. At 50 percent the checker has to fit the drawn 100
  // units, and the clear probe at x 272 shows that the other half stays empty.
  Ptr<ui::LoadingBar> bar = ui::LoadingBar::create("pic/bar.png", 50);  // half of 200 x 20 is drawn
  bar->setContentSize({200, 20});
  bar->setPosition({270, 450});
  scene->addChild(bar);
  // Several frames are drawn so that a log line repeated on each draw would push the counts below
  // above one.
  for (int frame = 0; frame < 3; ++frame) director().mainLoop(1.0f / 60);

  EXPECT_CHECKER(60, 800, 80, 40);
  const float side = MissingPicture::kDefaultSide;
  EXPECT_CHECKER(400 - side / 2, 820 - side / 2, side, side);
  EXPECT_CHECKER(210, 560, 120, 80);
  EXPECT_CHECKER(220, 270, 100, 60);
  EXPECT_CHECKER(40, 70, 160, 100);
  EXPECT_CHECKER(420, 100, 40, 30);
  EXPECT_CHECKER(170, 440, 100, 20);

  // Two sprites share this name, as the image view and the panel share "broken.png", yet each name
  // may be logged only once.
  EXPECT_EQ(cacheLinesNaming("pic/none.png"), 1);
  EXPECT_EQ(cacheLinesNaming("broken.png"), 1);
  EXPECT_EQ(cacheLinesNaming("pic/gone.png"), 1);
}

TEST_F(MissingPictureTest, PlaceholderFollowsTheNodesTransformAndOpacity) {
  director().runWithScene(Scene::create());
  Ptr<Sprite> sprite = Sprite::create("pic/none.png", Rect{0, 0, 100, 100});
  sprite->setPosition(270, 480);
  // Scaling keeps the centre, so 100 x 100 becomes 200 x 200 with its corner at (170, 380) and
  // cells 50 units wide.
  sprite->setScale(2);
  sprite->setOpacity(0);
  director().getRunningScene()->addChild(sprite);
  director().mainLoop(1.0f / 60);
  // This is the middle of the bottom-left cell, which turns light as soon as the sprite is opaque.
  expectClear(270 - 75, 480 - 75);  // invisible at opacity 0
  sprite->setOpacity(255);
  director().mainLoop(1.0f / 60);
  EXPECT_CHECKER(170, 380, 200, 200);
  sprite->setRotation(90);  // clockwise: the light bottom-left cell moves to the top-left
  director().mainLoop(1.0f / 60);
  // Both probes have the opposite colour before the turn: (195, 555) was dark and (195, 505)
  // light. A rotation that was ignored would therefore fail here.
  expectLight(170 + 25, 380 + 175);
  expectDark(170 + 25, 380 + 125);
}

}  // namespace
}  // namespace gh

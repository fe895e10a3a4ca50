/*
 * Checks particle effects from the text of an effect file to the boxes drawn on screen. A renderer
 * that records the current frame replaces the real one, and a fixed random seed makes each run
 * alike. Tests describe an effect by a config or a file, add it to a running scene, step frames at
 * 60 a second and compare the recorded boxes with positions, sizes and colours worked out by hand.
 * Parsing faults are checked by their message, and loading faults by the log.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PlatformFixture.h"
#include "platform/ParticleSystem.h"
#include "platform/Random.h"

namespace {

using gh::ParticleConfig;
using gh::ParticleSystem;
using gh::Ptr;

// Keeps what each frame drew: the particles' boxes (design units) and colours.
class DrawRecorder : public gh::NullRenderer {
 public:
  // One drawn box; textured tells a picture from the plain square used when the picture is
  // missing.
  struct Quad {
    float x, y, width, height;
    gh::Color4B colour;
    bool textured;
  };
  // Clears the list first, so after several frames it holds only what the last one drew.
  void beginFrame(gh::Color4B clear) override {
    quads.clear();
    NullRenderer::beginFrame(clear);
  }
  // Takes the translation as the corner and the two scale factors for the size. Rotation terms are
  // ignored, so the boxes are right only for effects drawn upright.
  void drawTexture(const gh::Texture&, const gh::Rect&, const gh::Size& size, const gh::Affine& m,
                   gh::Color4B colour) override {
    quads.push_back({m.tx, m.ty, size.width * m.a, size.height * m.d, colour, true});
  }
  void fillRect(const gh::Rect& local, const gh::Affine& m, gh::Color4B colour) override {
    // Unlike a texture, a filled rectangle has an offset of its own, which is scaled before the
    // translation is added.
    quads.push_back(
        {m.tx + m.a * local.x, m.ty + m.d * local.y, local.width * m.a, local.height * m.d, colour, false});
  }
  std::vector<Quad> quads;
};

class Particles : public PlatformTest {
 protected:
  // The base set-up comes first because the director, the picture and the files depend on it.
  void SetUp() override {
    PlatformTest::SetUp();
    auto recorder = std::make_unique<DrawRecorder>();
    // The pointer is taken before ownership moves to the director; it is only borrowed and must
    // not be used once the renderer is replaced.
    drawn = recorder.get();
    director().setRenderer(std::move(recorder));
    writePicture("fx/dot.png", 8, 8);
    gh::Random::instance().seed(11);
  }

  // A plain effect with no variance set here: every particle flies right at 100 units a second and
  // lives one second, so its path can be worked out exactly. Tests add the one thing they want to
  // vary.
  static ParticleConfig burst(int count) {
    ParticleConfig config;
    config.texture = "fx/dot.png";
    config.count = count;
    config.life = 1;
    config.speed = 100;
    config.angle = 0;
    config.startSize = 20;
    return config;
  }

  // Adds the effect at (200, 300) in a running scene; the caller's pointer keeps it after it leaves.
  Ptr<ParticleSystem> start(const ParticleConfig& config) {
    // Created and placed before it joins the scene, so the first frame already emits from the
    // right spot.
    Ptr<ParticleSystem> system = ParticleSystem::createWithConfig(config);
    system->setPosition(200, 300);
    runScene()->addChild(system);
    return system;
  }

  DrawRecorder* drawn = nullptr;
};

// Uses the forms a file may take: a comment line, a comment after a value, a value followed by its
// variance (life 1.5 0.25 means 1.25 to 1.75) and a colour followed by four variances.
constexpr const char* kGoodFile = R"(# sparks
texture = fx/dot.png
count = 30
duration = 0.5
rate = 60
life = 1.5 0.25     # seconds
speed = 200 10
angle = 90 360
gravity = 0 -300
position_var = 4 2
start_size = 20 5
end_size = -1
start_color = 1 0.5 0.25 1  0 0 0 1
end_color = 0 0 1 0
auto_remove = false
)";

TEST_F(Particles, EffectFileGivesEveryValue) {
  std::string error;
  const std::optional<ParticleConfig> config = ParticleConfig::parse(kGoodFile, error);
  ASSERT_TRUE(config) << error;
  EXPECT_EQ(config->texture, "fx/dot.png");
  EXPECT_EQ(config->count, 30);
  EXPECT_FLOAT_EQ(config->duration, 0.5f);
  EXPECT_FLOAT_EQ(config->rate, 60);
  EXPECT_FLOAT_EQ(config->life, 1.5f);
  EXPECT_FLOAT_EQ(config->lifeVar, 0.25f);
  EXPECT_FLOAT_EQ(config->speedVar, 10);
  EXPECT_FLOAT_EQ(config->angleVar, 360);
  EXPECT_FLOAT_EQ(config->gravity.y, -300);
  EXPECT_FLOAT_EQ(config->positionVar.x, 4);
  EXPECT_FLOAT_EQ(config->startSizeVar, 5);
  // The file says -1, which is the marker for keeping the size a particle was born with, not a
  // size.
  EXPECT_FLOAT_EQ(config->endSize, ParticleConfig::kKeepStartSize);
  EXPECT_FLOAT_EQ(config->startColor.b, 0.25f);
  EXPECT_FLOAT_EQ(config->startColorVar.a, 1);
  EXPECT_FLOAT_EQ(config->endColor.a, 0);
  EXPECT_FALSE(config->autoRemove);
}

TEST_F(Particles, BadEffectFilesSayWhichLineAndWhy) {
  const std::string base = "texture = fx/dot.png\ncount = 5\n";
  // Faults of one line carry its number. Those that show only when the file is complete, such as a
  // missing key, carry none. "life = 1 1" fails because 1 minus a variance of 1 allows a life of
  // 0.
  const struct {
    std::string text, fault;
  } cases[] = {
      {"count = 5\n", "missing \"texture\""},
      {"texture = fx/dot.png\n", "missing \"count\""},
      {base + "colour = 1 1 1 1\n", "line 3: unknown key \"colour\""},
      {base + "count = 6\n", "line 3: \"count\" given twice"},
      {base + "life 2\n", "line 3: expected key = value"},
      {base + "speed = fast\n", "line 3: speed expects a number"},
      {base + "speed = 1 2 3\n", "line 3: speed expects a number"},
      {base + "gravity = 0\n", "line 3: gravity expects two numbers"},
      {base + "start_color = 1 1 2 1\n", "line 3: start_color colour channels lie in 0..1"},
      {base + "end_color = 1 1 1\n", "line 3: end_color expects r g b a"},
      {base + "auto_remove = yes\n", "line 3: auto_remove expects true or false"},
      {"texture = fx/dot.png\ncount = 0\n", "line 2: count expects a whole number"},
      {"texture = fx/dot.png\ncount = 20000\n", "line 2: count expects a whole number"},
      {"texture = a b\ncount = 1\n", "line 1: texture expects one asset name"},
      {base + "life = 0\n", "life must stay above 0"},
      {base + "life = 1 1\n", "life must stay above 0"},
      {base + "duration = -2\n", "duration is 0, -1 or positive"},
      {base + "end_size = -3\n", "sizes must not be negative"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ParticleConfig::parse(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.fault), std::string::npos) << c.text << " gave: " << error;
  }
}

// Creation reports failure by a null pointer, so the reason and the file name must be found in the
// log.
TEST_F(Particles, MissingOrBadFileGivesNullAndALogLineNamingIt) {
  EXPECT_FALSE(ParticleSystem::create("fx/none.plist"));
  EXPECT_TRUE(gh::LogRecorder::contains("ParticleSystem: fx/none.plist: file not found"));
  writeFile("fx/bad.plist", "texture = fx/dot.png\ncount = many\n");
  EXPECT_FALSE(ParticleSystem::create("fx/bad.plist"));
  EXPECT_TRUE(
      gh::LogRecorder::contains("ParticleSystem: fx/bad.plist: line 2: count expects a whole number"));
  writeFile("fx/good.plist", kGoodFile);
  Ptr<ParticleSystem> good = ParticleSystem::create("fx/good.plist");
  ASSERT_TRUE(good);
  EXPECT_EQ(good->getTotalParticles(), 30);
}

// A game makes one effect per cleared cell: the file is read once, so a later change to it is not
// read again.
TEST_F(Particles, AnEffectFileIsReadOnceAndKept) {
  writeFile("fx/kept.plist", kGoodFile);
  ASSERT_TRUE(ParticleSystem::create("fx/kept.plist"));
  // The new content would not parse, so a second reading would give null. A system with the old 30
  // particles proves that the kept config was used.
  writeFile("fx/kept.plist", "texture = fx/dot.png\ncount = many\n");
  Ptr<ParticleSystem> again = ParticleSystem::create("fx/kept.plist");
  ASSERT_TRUE(again);
  EXPECT_EQ(again->getTotalParticles(), 30);
}

// Follows one burst through its whole life of 60 frames. The system may leave the scene by itself
// at the end, but the pointer held here keeps it alive for the last checks.
TEST_F(Particles, BurstEmitsAtOnceMovesFadesAndLeavesWhenDone) {
  ParticleConfig config = burst(12);
  config.startColor = {1, 0, 0, 1};
  config.endColor = {0, 0, 1, 0};
  config.endSize = 0;
  Ptr<ParticleSystem> system = start(config);
  gh::Scene* scene = director().getRunningScene();
  frames(1);
  EXPECT_EQ(system->getParticleCount(), 12u);
  // Inactive means that it will emit no more, although its particles are still flying.
  EXPECT_FALSE(system->isActive());
  ASSERT_EQ(drawn->quads.size(), 12u);
  // Born at the emitter, 20 wide, centred there, at the start colour.
  EXPECT_NEAR(drawn->quads[0].x, 190, 1e-3);
  EXPECT_NEAR(drawn->quads[0].width, 20, 1e-3);
  EXPECT_EQ(drawn->quads[0].colour.r, 255);
  frames(30);  // half a life: 50 units to the right, half size, half way in colour
  // After 0.5 s at 100 units a second the centre is at 200 + 50 = 250, the width is halfway from
  // 20 to 0, and red, blue and alpha are all halfway between 255 and 0, about 128.
  for (const auto& quad : drawn->quads) {
    EXPECT_NEAR(quad.x + quad.width / 2, 250, 0.5);
    EXPECT_NEAR(quad.width, 10, 0.5);
    EXPECT_NEAR(quad.colour.r, 128, 3);
    EXPECT_NEAR(quad.colour.b, 128, 3);
    EXPECT_NEAR(quad.colour.a, 128, 3);
  }
  frames(30);
  EXPECT_EQ(system->getParticleCount(), 0u);
  // The effect was the only child, so an empty scene shows that it removed itself.
  EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(Particles, GravityBendsThePathAndVariancesStayInBounds) {
  ParticleConfig config = burst(50);
  config.speed = 0;
  config.gravity = {0, -300};
  config.startSizeVar = 4;
  config.startColorVar = {0, 0, 0, 1};
  config.autoRemove = false;
  Ptr<ParticleSystem> system = start(config);
  frames(31);  // born on the first frame, then 30 frames = 0.5 s of fall: about 300 / 2 * 0.25
  for (const auto& quad : drawn->quads) {
    // The centre has dropped from 300 to 262.5; the margin of 1.5 leaves room for motion worked
    // out in steps per frame.
    EXPECT_NEAR(quad.y + quad.height / 2, 300 - 37.5, 1.5);
    // A start size of 20 with a variance of 4 gives 16 to 24, and the size is kept while the
    // particle lives.
    EXPECT_GE(quad.width, 16 - 1e-3);
    EXPECT_LE(quad.width, 24 + 1e-3);
  }
  // 91 frames in all, well past the life of one second, so every particle is gone.
  frames(60);
  EXPECT_EQ(system->getParticleCount(), 0u);
  EXPECT_TRUE(system->getParent()) << "kept without auto-remove";
  // Starts the emission over in the same object, so the next frame gives the full burst again.
  system->resetSystem();
  frames(1);
  EXPECT_EQ(system->getParticleCount(), 50u);
}

TEST_F(Particles, TimedAndEndlessEmissionKeepToTheRateAndTheCount) {
  ParticleConfig config = burst(20);
  config.duration = 0.5f;
  config.rate = 30;
  Ptr<ParticleSystem> timed = start(config);
  frames(15);  // a quarter second at 30 per second
  EXPECT_NEAR(static_cast<double>(timed->getParticleCount()), 7.5, 1);
  // 31 frames is just past the half second of emission. At 30 a second that makes 15 particles,
  // and none has died yet because they live for one second.
  frames(16);
  EXPECT_FALSE(timed->isActive());
  EXPECT_NEAR(static_cast<double>(timed->getParticleCount()), 15, 1);

  config.duration = ParticleConfig::kForever;
  // The derived rate is 20 / 1 = 20 a second, so new particles replace dying ones. After five
  // seconds the number may lag a little below 20 but must not pass it.
  config.rate = 0;  // count / life: the count stays full
  Ptr<ParticleSystem> endless = ParticleSystem::createWithConfig(config);
  director().getRunningScene()->addChild(endless);
  frames(300);
  EXPECT_TRUE(endless->isActive());
  EXPECT_LE(endless->getParticleCount(), 20u);
  EXPECT_GE(endless->getParticleCount(), 17u);
}

// Everything that can vary does, so an extra or reordered random draw would change the values.
TEST_F(Particles, SameSeedSameParticles) {
  ParticleConfig config = burst(40);
  config.angleVar = 360;
  config.speedVar = 50;
  config.lifeVar = 0.5f;
  config.startColorVar = {0.5f, 0.5f, 0.5f, 0};
  auto run = [&] {
    // Seeded before the effect starts, since the values are drawn as particles are born.
    gh::Random::instance().seed(99);
    start(config);
    frames(20);
    std::vector<float> values;
    for (const auto& quad : drawn->quads) values.insert(values.end(), {quad.x, quad.y, float(quad.colour.g)});
    // Ends the scene, so the second run starts without the first effect's particles; the values
    // have been copied by then.
    director().end();
    return values;
  };
  const std::vector<float> first = run();
  // Three values for each of 40 particles. The shortest life is half a second and only 20 frames
  // have run, so none is missing.
  EXPECT_EQ(first.size(), 120u);
  EXPECT_EQ(run(), first);
}

TEST_F(Particles, MissingPictureDrawsColouredSquaresAndOpacityFades) {
  ParticleConfig config = burst(3);
  config.texture = "fx/none.png";
  config.startColor = {0, 1, 0, 1};
  Ptr<ParticleSystem> system = start(config);
  system->setOpacity(128);
  frames(1);
  ASSERT_EQ(drawn->quads.size(), 3u);
  EXPECT_FALSE(drawn->quads[0].textured);
  // The node's opacity scales alpha alone: full green stays 255 while alpha falls from 255 to
  // about 128.
  EXPECT_EQ(drawn->quads[0].colour.g, 255);
  EXPECT_NEAR(drawn->quads[0].colour.a, 128, 1);
  EXPECT_NEAR(drawn->quads[0].width, 20, 1e-3);
  EXPECT_TRUE(gh::LogRecorder::contains("fx/none.png"));
}

TEST_F(Particles, ExplosionTakesTheGamesSettings) {
  // Built from a count without a file, then adjusted by setters. They must run before the first
  // frame, because all nine particles are born in it.
  Ptr<ParticleSystem> system = ParticleSystem::createExplosion(9);
  system->setTexture("fx/dot.png");
  system->setStartColor({0.5f, 0.6f, 1, 1});
  system->setEndColor({0.5f, 0.6f, 1, 1});
  system->setStartColorVar({0, 0, 0, 1});
  system->setEndColorVar({0, 0, 0, 1});
  system->setStartSize(20);
  system->setLife(1.5f);
  system->setGravity({0, -300});
  system->setSpeed(200);
  system->setSpeedVar(10);
  runScene()->addChild(system, 2);
  frames(1);
  EXPECT_EQ(system->getParticleCount(), 9u);
  frames(60);
  EXPECT_GT(system->getParticleCount(), 0u) << "lives last up to 1.5 s plus the variance";
  // 181 frames in all, about three seconds, by which time every particle has died and the effect
  // has left the scene.
  frames(120);
  EXPECT_EQ(director().getRunningScene()->getChildrenCount(), 0u);
}

}  // namespace

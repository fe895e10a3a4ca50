// Whole frames through the director on the off-screen software surface: the hall as the program
// builds it, a star board of 100 stars with 300 live particles, and each game's first screen as it
// opens, cold and warm.
#include <benchmark/benchmark.h>

#include "hall/AppDelegate.h"
#include "kit/SceneRouter.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/ParticleSystem.h"
#include "platform/Random.h"
#include "platform/SettingsStore.h"
#include "platform/Sprite.h"
#include "platform/sdl/SdlRenderer.h"
#include "support/TempDir.h"

namespace {

// Both benchmarks follow one course: setUp points the shared services at a temporary folder and
// gives the director its renderer, a scene is built, and untimed frames bring it to a steady
// state. Each iteration is then one main loop call with a fixed step, so game time does not depend
// on the machine's speed. As the director is shared, tearDown has to leave it without scene or
// renderer for the next benchmark.
constexpr float kFrame = 1.0f / 60;

// The settings file and the writable path lie inside DIR, so the caller must keep it until the run
// is over.
void setUp(const TempDir& dir) {
  gh::FileUtils::instance().setAssetRoot(GAMEHALL_ASSET_DIR);
  gh::FileUtils::instance().setWritablePath(dir.path());
  gh::SettingsStore::openShared(dir.file("settings.db"));
  gh::LogRecorder::setQuiet(true);
  gh::Director::getInstance().setRenderer(gh::SdlRenderer::createOffscreen());
}

void tearDown() {
  // The scene is ended while the renderer its pictures were loaded for is still set.
  gh::Director::getInstance().end();
  gh::Director::getInstance().setRenderer(nullptr);
}

void HallFrame(benchmark::State& state) {
  TempDir dir;
  setUp(dir);
  AppDelegate app;
  app.applicationDidFinishLaunching();
  gh::Director& director = gh::Director::getInstance();
  for (int i = 0; i < 60; ++i) director.mainLoop(kFrame);  // past the first-second timers
  for (auto _ : state) director.mainLoop(kFrame);
  tearDown();
}
BENCHMARK(HallFrame)->Unit(benchmark::kMillisecond);

// The star board at its busiest: 10 x 10 stars and ten bursts in their star's tint, kept at about
// 300 live particles by emitting for ever.
void StarsWithParticlesFrame(benchmark::State& state) {
  TempDir dir;
  setUp(dir);
  // A fixed seed gives the particles the same spread on every run.
  gh::Random::instance().seed(7);
  const char* pictures[] = {"star/game/star_blue.png", "star/game/star_green.png",
                            "star/game/star_purple.png", "star/game/star_red.png",
                            "star/game/star_yellow.png"};
  const gh::Color4F tints[] = {{0.48f, 0.64f, 1, 1},
                               {0.27f, 0.82f, 0.35f, 1},
                               {0.83f, 0.51f, 1, 1},
                               {0.89f, 0.3f, 0.47f, 1},
                               {1, 0.78f, 0.34f, 1}};
  gh::Director& director = gh::Director::getInstance();
  director.runWithScene(gh::Scene::create());
  gh::Scene* scene = director.getRunningScene();
  gh::Ptr<gh::Sprite> background = gh::Sprite::create("star/game/star1_bg.jpg");
  background->setPosition(270, 480);
  scene->addChild(background, -1);
  for (int column = 0; column < 10; ++column) {
    for (int row = 0; row < 10; ++row) {
      // Neighbours never share a picture: one row up moves the index by 1, one column across by 3,
      // modulo 5. Column 1, row 0 gets index 3, the red star.
      gh::Ptr<gh::Sprite> star = gh::Sprite::create(pictures[(column * 3 + row) % 5]);
      star->setAnchorPoint({0, 0});
      star->setPosition(column * 54, 100 + row * 54);
      scene->addChild(star);
    }
  }
  // Plain pointers that own nothing: the scene keeps the bursts alive, so they may be read only
  // until tearDown.
  std::vector<gh::ParticleSystem*> bursts;
  for (int i = 0; i < 10; ++i) {
    gh::Ptr<gh::ParticleSystem> burst = gh::ParticleSystem::createExplosion(30);
    burst->setTexture("star/game/star.png");
    burst->setStartColor(tints[i % 5]);
    burst->setEndColor(tints[i % 5]);
    // Only the alpha varies, so each particle keeps its burst's tint.
    burst->setStartColorVar({0, 0, 0, 1});
    burst->setEndColorVar({0, 0, 0, 1});
    burst->setStartSize(20);
    burst->setLife(1.5f);
    burst->setLifeVar(0);
    burst->setGravity({0, -300});
    burst->setSpeed(200);
    burst->setSpeedVar(10);
    burst->setDuration(gh::ParticleConfig::kForever);
    // The middle of column i, from 27 to 513, at a height inside the star field, which spans 100
    // to 640.
    burst->setPosition(54 * i + 27, 400);
    scene->addChild(burst, 2);
    bursts.push_back(burst.get());
  }
  // 120 frames are 2 s, longer than the 1.5 s a particle lives, so the first ones have already
  // died and been replaced.
  for (int i = 0; i < 120; ++i) director.mainLoop(kFrame);  // until the bursts are full
  for (auto _ : state) director.mainLoop(kFrame);
  size_t particles = 0;
  for (const gh::ParticleSystem* burst : bursts) particles += burst->getParticleCount();
  state.counters["particles"] = static_cast<double>(particles);
  tearDown();
}
BENCHMARK(StarsWithParticlesFrame)->Unit(benchmark::kMillisecond);

// A game's first screen opened from the hall: the screen built and its first frame drawn. Cold:
// every picture decoded then (the texture cache emptied first); warm: as the program opens it,
// its pictures decoded ahead while the hall ran.
void EntryFrame(benchmark::State& state) {
  const int game = static_cast<int>(state.range(0));
  const bool warm = state.range(1) != 0;
  TempDir dir;
  setUp(dir);
  AppDelegate app;
  app.applicationDidFinishLaunching();
  gh::Director& director = gh::Director::getInstance();
  gh::TextureCache& pictures = director.getTextureCache();
  for (int i = 0; i < 60; ++i) director.mainLoop(kFrame);  // past the first-second timers
  for (auto _ : state) {
    state.PauseTiming();
    SceneRouter::openHall();
    director.mainLoop(kFrame);
    if (warm) {
      SceneRouter::preloadFirstScreens();
      pictures.finishAllPreloads();
    } else {
      pictures.clear();
    }
    state.ResumeTiming();
    SceneRouter::openGame(game);
    director.mainLoop(kFrame);
  }
  tearDown();
}
BENCHMARK(EntryFrame)
    ->ArgsProduct({{1, 2, 3, 4, 5}, {0, 1}})
    ->ArgNames({"game", "warm"})
    ->Unit(benchmark::kMillisecond);

}  // namespace

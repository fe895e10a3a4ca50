// Frame costs of the platform core with the null renderer.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/CompositeActions.h"
#include "platform/Director.h"
#include "platform/IntervalActions.h"
#include "platform/Sprite.h"

namespace {

constexpr float kFrame = 1.0f / 60;

// One frame of a scene of N sprites, each moving back and forth for ever: actions, then drawing.
void BM_FrameOfSpritesEachRunningAnAction(benchmark::State& state) {
  gh::Director& director = gh::Director::getInstance();
  director.runWithScene(gh::Scene::create());
  gh::Scene* scene = director.getRunningScene();
  const auto picture = std::make_shared<gh::Texture>(16, 16);
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    gh::Ptr<gh::Sprite> sprite = gh::Sprite::create();
    sprite->setTexture(picture);
    sprite->setPosition(static_cast<float>(i % 540), static_cast<float>(i / 540 * 10 % 960));
    sprite->runAction(gh::RepeatForever::create(
        gh::Sequence::create(gh::MoveBy::create(0.5f, {20, 0}), gh::MoveBy::create(0.5f, {-20, 0}))));
    scene->addChild(sprite);
  }
  for (auto _ : state) director.mainLoop(kFrame);
  state.counters["nodes"] = count;
  director.end();
}
BENCHMARK(BM_FrameOfSpritesEachRunningAnAction)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The scheduler alone with N timers on N nodes: every frame, or every half second.
void BM_SchedulerWithActiveTimers(benchmark::State& state) {
  gh::Director& director = gh::Director::getInstance();
  director.runWithScene(gh::Scene::create());
  gh::Scene* scene = director.getRunningScene();
  const int count = static_cast<int>(state.range(0));
  const float interval = state.range(1) ? 0.5f : 0;
  long calls = 0;
  for (int i = 0; i < count; ++i) {
    gh::Ptr<gh::Node> node = gh::Node::create();
    scene->addChild(node);
    node->schedule([&calls](float) { ++calls; }, interval, "tick");
  }
  gh::Scheduler& scheduler = director.getScheduler();
  for (auto _ : state) scheduler.update(kFrame);
  benchmark::DoNotOptimize(calls);
  state.counters["timers"] = count;
  director.end();
}
BENCHMARK(BM_SchedulerWithActiveTimers)->Args({1000, 0})->Args({1000, 1})->Unit(benchmark::kMicrosecond);

// An empty scene's frame: the fixed cost of the loop.
void BM_FrameOfAnEmptyScene(benchmark::State& state) {
  gh::Director& director = gh::Director::getInstance();
  director.runWithScene(gh::Scene::create());
  for (auto _ : state) director.mainLoop(kFrame);
  director.end();
}
BENCHMARK(BM_FrameOfAnEmptyScene)->Unit(benchmark::kNanosecond);

}  // namespace

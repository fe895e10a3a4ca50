// Frame cost on the off-screen software surface: 2 000 sprites (the tile board at its worst),
// upright and turned, 2 000 filled rectangles, and a full-screen dim.
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/sdl/SdlRenderer.h"

namespace {

using gh::Affine;
using gh::Color4B;

constexpr int kSprites = 2000;

// A 48 x 48 picture, opaque or with a soft edge, written into the temporary folder.
std::shared_ptr<gh::Texture> makeSprite(gh::SdlRenderer& renderer, bool softEdge) {
  gh::SurfacePtr surface = gh::makeArgbSurface(48, 48);
  Uint32 edge = softEdge ? 0x80202020 : 0xFF202020;
  for (int y = 0; y < 48; ++y) {
    Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < 48; ++x) row[x] = (x == 0 || y == 0 || x == 47 || y == 47) ? edge : 0xFF3080E0;
  }
  std::string path = "/tmp/gamehall-bench-sprite.png";
  IMG_SavePNG(surface.get(), path.c_str());
  return renderer.loadTexture(path);
}

void drawSprites(benchmark::State& state, float degrees, bool softEdge, Color4B tint) {
  std::unique_ptr<gh::SdlRenderer> renderer = gh::SdlRenderer::createOffscreen();
  std::shared_ptr<gh::Texture> sprite = makeSprite(*renderer, softEdge);
  float r = degrees * 3.14159265f / 180;
  std::vector<Affine> placements;
  for (int i = 0; i < kSprites; ++i) {
    float x = static_cast<float>((i * 37) % 500), y = static_cast<float>((i * 53) % 920);
    placements.push_back(Affine{std::cos(r), -std::sin(r), std::sin(r), std::cos(r), x, y});
  }
  for (auto _ : state) {
    renderer->beginFrame(Color4B{20, 20, 30, 255});
    for (const Affine& at : placements) {
      renderer->drawTexture(*sprite, {0, 0, 48, 48}, {48, 48}, at, tint);
    }
    renderer->endFrame();
  }
  state.counters["sprites"] = kSprites;
}

constexpr Color4B kPlain{255, 255, 255, 255};
constexpr Color4B kFaded{255, 255, 255, 160};

// Opaque tiles, as on the tile board.
void BM_TwoThousandOpaqueSprites(benchmark::State& state) { drawSprites(state, 0, false, kPlain); }
// Pictures with soft (translucent) edges.
void BM_TwoThousandBlendedSprites(benchmark::State& state) { drawSprites(state, 0, true, kPlain); }
// Fading or tinted pictures: SDL's slower modulating blitter.
void BM_TwoThousandFadedSprites(benchmark::State& state) { drawSprites(state, 0, true, kFaded); }
void BM_TwoThousandTurnedSprites(benchmark::State& state) { drawSprites(state, 30, true, kPlain); }

void BM_TwoThousandFilledRects(benchmark::State& state) {
  std::unique_ptr<gh::SdlRenderer> renderer = gh::SdlRenderer::createOffscreen();
  for (auto _ : state) {
    renderer->beginFrame(Color4B{0, 0, 0, 255});
    for (int i = 0; i < kSprites; ++i) {
      Affine at{1, 0, 0, 1, static_cast<float>((i * 37) % 500), static_cast<float>((i * 53) % 920)};
      renderer->fillRect({0, 0, 40, 40}, at, Color4B{200, 80, 40, 200});
    }
    renderer->endFrame();
  }
}

// A dialog's dim over the whole frame, by the renderer's own loops (1) or by SDL (0).
void BM_FullScreenDim(benchmark::State& state) {
  std::unique_ptr<gh::SdlRenderer> renderer = gh::SdlRenderer::createOffscreen();
  renderer->setDirectPixels(state.range(0) != 0);
  for (auto _ : state) {
    renderer->beginFrame(Color4B{20, 20, 30, 255});
    renderer->fillRect({0, 0, gh::kDesignWidth, gh::kDesignHeight}, Affine{}, Color4B{0, 0, 0, 160});
    renderer->endFrame();
  }
}

BENCHMARK(BM_TwoThousandOpaqueSprites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwoThousandBlendedSprites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwoThousandFadedSprites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwoThousandTurnedSprites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwoThousandFilledRects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullScreenDim)->Arg(0)->Arg(1)->ArgName("direct")->Unit(benchmark::kMillisecond);

}  // namespace

// One frame of the tile game near the end of its longest song, with the autoplay player playing:
// input, the board's ticks, mirroring the rows on screen and drawing on the software surface.
#include <benchmark/benchmark.h>

#include "games/tiles/BlockManage.h"
#include "games/tiles/DateBaseLevel.h"
#include "games/tiles/screens/GameLayer.h"
#include "games/tiles/screens/GameLayer_New.h"
#include "kit/AutoPlay.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/sdl/SdlRenderer.h"
#include "services/SharedKeys.h"
#include "support/BenchFolders.h"
#include "support/TempDir.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kNearEnd = 95;
constexpr int kMeasuredFrames = 240;

int longestSong() {
  int longest = 1;
  size_t most = 0;
  for (int song = 1; song <= gh::BlockManage::kSongCount; ++song) {
    size_t rows = 0;
    for (int number : gh::BlockManage::getInstance().record(song - 1)->numbers)
      rows += static_cast<size_t>(number);
    if (rows > most) {
      most = rows;
      longest = song;
    }
  }
  return longest;
}

// Plays the song up to its last rows without drawing, as the frames would.
void playUntilNearEnd(TileGameLayer& game) {
  gh::Director& director = gh::Director::getInstance();
  game.startBtnCallBack();
  while (game.board().progressPercent() < kNearEnd &&
         game.board().phase() == gh::TileBoard::Phase::Scrolling) {
    AutoPlay::step(director.getEventDispatcher());
    director.getEventDispatcher().deliverQueued();
    director.getScheduler().update(kFrame);
  }
}

void runFrames(benchmark::State& state, int skin, const char* layerName) {
  TempDir dir;
  gh::FileUtils::instance().setAssetRoot(GAMEHALL_ASSET_DIR);
  gh::FileUtils::instance().setWritablePath(dir.path());
  gh::SettingsStore::openShared(dir.file("settings.db"));
  markFirstPlaySeen();
  gh::SettingsStore::instance().setInt(keys::kUseSkin, skin);
  gh::LogRecorder::setQuiet(true);
  gh::DateBaseLevel::getInstance().copyResource();
  gh::Director& director = gh::Director::getInstance();
  director.setRenderer(gh::SdlRenderer::createOffscreen());
  director.runWithScene(TileGameLayer::createSceneForSkin(longestSong()));
  auto* game = dynamic_cast<TileGameLayer*>(director.getRunningScene()->getChildByName(layerName));
  AutoPlay::setEnabled(true);
  playUntilNearEnd(*game);
  for (auto _ : state) {
    AutoPlay::step(director.getEventDispatcher());
    director.mainLoop(kFrame);
  }
  state.counters["progress"] = game->board().progressPercent();
  AutoPlay::setEnabled(false);
  director.end();
  director.setRenderer(nullptr);
}

void CircleFrameNearEnd(benchmark::State& state) { runFrames(state, 4, GameLayer::kName); }
void SkinnedFrameNearEnd(benchmark::State& state) { runFrames(state, 1, GameLayer_New::kName); }

// A fixed count, so that every measured frame is still within the song.
BENCHMARK(CircleFrameNearEnd)->Unit(benchmark::kMillisecond)->Iterations(kMeasuredFrames);
BENCHMARK(SkinnedFrameNearEnd)->Unit(benchmark::kMillisecond)->Iterations(kMeasuredFrames);

}  // namespace

// One frame of the hall with the shop open on its purchase page (six goods, a clipped list):
// update and drawing on the off-screen software surface. Goal: under 3 ms. Beside it, the same hall
// under a bare dialog dim, to tell the shop's own cost from the dim's full-screen blend.
#include <benchmark/benchmark.h>

#include "hall/AppDelegate.h"
#include "hall/StoreLayer.h"
#include "kit/ModalLayer.h"
#include "net/link/ShopGoodsInfo.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/sdl/SdlRenderer.h"
#include "rewards/LoginAwardRun.h"
#include "rewards/RedPacketWeek.h"
#include "rewards/RewardCalendar.h"
#include "support/BenchFolders.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kDialogZOrder = 10;

void fillGoods() {
  gh::gShopGoods.clear();
  const int diamonds[] = {60, 120, 300, 680, 1280, 15};
  const float prices[] = {6, 12, 30, 68, 128, 1.5f};
  for (int i = 0; i < 6; ++i) {
    gh::ShopGoodsInfo goods;
    goods.goodsId = 101 + i;
    goods.diamonds = diamonds[i];
    goods.price = prices[i];
    gh::gShopGoods.push_back(goods);
  }
}

// Launches the app on the off-screen surface, lays DIALOG over the hall and times its frames.
template <class MakeDialog>
void timeHallUnder(benchmark::State& state, MakeDialog makeDialog) {
  BenchFolders folders;
  gh::Director& director = gh::Director::getInstance();
  director.setRenderer(gh::SdlRenderer::createOffscreen());
  // Today's rewards are taken, so no reward dialog opens over the hall: the frame is the shop's.
  gh::SettingsStore& store = gh::SettingsStore::instance();
  store.setString(LoginAwardRun::kLastDateKey, RewardCalendar::dateText(gh::Clock::instance().localDate()));
  store.setBool(RedPacketWeek::kExchangeAwardKey, true);
  AppDelegate app;
  app.applicationDidFinishLaunching();
  director.mainLoop(kFrame);
  makeDialog()->showOn(director.getRunningScene(), kDialogZOrder);
  for (int i = 0; i < 60; ++i) director.mainLoop(kFrame);  // past the entrance and the first timers
  for (auto _ : state) director.mainLoop(kFrame);
  director.end();
  director.setRenderer(nullptr);
}

void HallWithShopFrame(benchmark::State& state) {
  fillGoods();
  timeHallUnder(state, [] { return StoreLayer::createLayer(StoreLayer::kPurchasePage); });
  gh::gShopGoods.clear();
}
BENCHMARK(HallWithShopFrame)->Unit(benchmark::kMillisecond);

void HallUnderBareDimFrame(benchmark::State& state) {
  timeHallUnder(state, [] { return ModalLayer::create(); });
}
BENCHMARK(HallUnderBareDimFrame)->Unit(benchmark::kMillisecond);

}  // namespace

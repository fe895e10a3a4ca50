#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>

#include "net/DataXCmd.h"
#include "net/FrameBytes.h"
#include "net/LoopbackPeer.h"
#include "net/XLDataX.h"
#include "net/link/CGameNetBean.h"
#include "net/link/FrameCutter.h"
#include "net/link/LinkTags.h"
#include "net/link/NetNode.h"
#include "net/link/SocketSend.h"
#include "platform/CallbackOwner.h"
#include "platform/Director.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/SettingsStore.h"
#include "support/TempDir.h"

namespace {

// The process's driver connected to PEER; null (and the benchmark skipped) when it does not connect.
gh::CGameNetBean* connectedDriver(LoopbackPeer& peer, benchmark::State& state) {
  gh::CGameNetBean* driver = gh::CGameNetBean::getInstance();
  driver->close();
  driver->setAddress("127.0.0.1", peer.port());
  driver->connect();
  if (!peer.accept([&] { driver->drive(); }) ||
      !stepUntil([&] { driver->drive(); }, [&] { return driver->isConnected(); })) {
    state.SkipWithError("no loopback connection");
    return nullptr;
  }
  return driver;
}

// One frame-loop tick of the driver while connected and nothing arrives: the cost every frame pays.
void BM_IdleDriveWhileConnected(benchmark::State& state) {
  LoopbackPeer peer;
  gh::CGameNetBean* driver = connectedDriver(peer, state);
  if (!driver) return;
  for (auto _ : state) driver->drive();
  driver->close();
}
BENCHMARK(BM_IdleDriveWhileConnected);

// Cutting 1 000 frames (40-byte bodies) that arrived in one buffer.
void BM_CutThousandFramesFromOneBuffer(benchmark::State& state) {
  std::vector<uint8_t> stream;
  for (int i = 0; i < 1000; ++i) stream = concat(std::move(stream), clearFrame(40, static_cast<uint8_t>(i)));
  for (auto _ : state) {
    gh::FrameCutter cutter;
    int frames = 0;
    cutter.append(stream.data(), stream.size(), [&](const uint8_t*, int) { ++frames; });
    benchmark::DoNotOptimize(frames);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(stream.size()));
}
BENCHMARK(BM_CutThousandFramesFromOneBuffer);

// A frame of the program (the director's frame, which drives the link) while a loopback peer sends
// as fast as the socket takes it: diamond updates (arg 0) or exchange answers (arg 1, the player
// asking as many exchanges a frame as are kept). The frame has 16.7 ms at 60 fps.
void BM_FrameUnderAFlood(benchmark::State& state) {
  const bool answers = state.range(0) == 1;
  TempDir dir;
  gh::SettingsStore::openShared(dir.file("settings.db"));
  gh::LogRecorder::setQuiet(true);
  gh::NetNode::instance();
  gh::Director& director = gh::Director::getInstance();
  director.getScheduler().scheduleUpdate([](float) { gh::CGameNetBean::getInstance()->drive(); }, &state);
  LoopbackPeer peer;
  gh::CGameNetBean* driver = connectedDriver(peer, state);
  if (!driver) return;
  gh::DataXCmd command(answers ? "n75" : "n74", 1);
  auto* record = new gh::XLDataX;
  record->PutInt(answers ? gh::tags::kCoinNumber : gh::tags::kDiamonds, 10);
  command.set_datax(record);
  std::vector<uint8_t> one(static_cast<size_t>(command.header_length() + command.body_length()));
  command.encode(one.data(), static_cast<int>(one.size()));
  std::vector<uint8_t> burst;
  for (int i = 0; i < 1000; ++i) burst = concat(std::move(burst), one);
  std::atomic<bool> stop{false};
  std::thread flood([&] {
    std::vector<uint8_t> sink(65536);
    while (!stop) {
      pollfd entry{peer.client(), POLLIN | POLLOUT, 0};
      if (::poll(&entry, 1, 10) <= 0) continue;
      if (entry.revents & POLLIN) ::recv(peer.client(), sink.data(), sink.size(), MSG_DONTWAIT);
      if (entry.revents & POLLOUT)
        ::send(peer.client(), burst.data(), burst.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    }
  });
  long handled = 0;
  gh::CallbackOwner owner;
  gh::NotificationCenter::getInstance().addObserver(
      owner, [&](const std::any&) { ++handled; }, answers ? "updateNote" : "updateGameInfo");
  const unsigned long commits = gh::SettingsStore::instance().commits();
  for (auto _ : state) {
    if (answers)
      for (int i = 0; i < 16; ++i) gh::SocketSend::instance()->useCoinByNumber(10);
    director.mainLoop(1.0f / 60);
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["commands/frame"] = static_cast<double>(handled) / frames;
  state.counters["commits/frame"] =
      static_cast<double>(gh::SettingsStore::instance().commits() - commits) / frames;
  gh::NotificationCenter::getInstance().removeAllObservers(&owner);
  stop = true;
  flood.join();
  director.getScheduler().unscheduleUpdate(&state);
  driver->close();
  gh::SettingsStore::closeShared();
  gh::LogRecorder::setQuiet(false);
}
BENCHMARK(BM_FrameUnderAFlood)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

#include <benchmark/benchmark.h>

#include "net/FrameBytes.h"
#include "net/LoopbackPeer.h"
#include "net/link/CGameNetBean.h"
#include "net/link/FrameCutter.h"

namespace {

// One frame-loop tick of the driver while connected and nothing arrives: the cost every frame pays.
void BM_IdleDriveWhileConnected(benchmark::State& state) {
  LoopbackPeer peer;
  gh::CGameNetBean* driver = gh::CGameNetBean::getInstance();
  driver->close();
  driver->setAddress("127.0.0.1", peer.port());
  driver->connect();
  if (!peer.accept([&] { driver->drive(); }) ||
      !stepUntil([&] { driver->drive(); }, [&] { return driver->isConnected(); })) {
    state.SkipWithError("no loopback connection");
    return;
  }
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

}  // namespace

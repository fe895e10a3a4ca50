// Cost of the frames the session sends and receives most, and of the body cipher.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "net/DataXCmd.h"
#include "net/XLDataX.h"
#include "net/mytea.h"
#include "platform/SettingsStore.h"

namespace {

// Frames read their key constant from the settings store, as in the game: one of our own here.
struct StoreInTempDir {
  // mkdtemp writes the folder's real name over the six X's, so the pattern has to be a writable
  // string, and dir is set only when that succeeds.
  StoreInTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "gamehall-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) dir = pattern;
    gh::SettingsStore::openShared(dir + "/settings.db");
  }
  ~StoreInTempDir() {
    std::error_code ignored;
    // The overload with an error code does not throw on a failed removal, which in a destructor
    // would end the program.
    std::filesystem::remove_all(dir, ignored);
  }
  std::string dir;
};
// Being a global, it opens the shared store before main starts the benchmarks and removes the
// folder after they finish.
const StoreInTempDir store;

gh::XLDataX* configRecord() {
  auto* r = new gh::XLDataX;
  r->PutInt(64937, 46001);
  r->PutInt(65346, 1);
  r->PutInt(65237, 3);
  // Negative tags wrap into the unsigned 16-bit range: -189 becomes 65347 and -184 becomes 65352.
  // The last argument is the text's length without its closing zero, so it must change with the
  // text.
  r->PutUTF8String(static_cast<uint16_t>(-189), "02:00:00:00:00:00", 17);
  r->PutUTF8String(static_cast<uint16_t>(-188), "860000000000000", 15);
  r->PutUTF8String(static_cast<uint16_t>(-187), "46000", 5);
  r->PutUTF8String(static_cast<uint16_t>(-186), "460000000000000", 15);
  r->PutUTF8String(static_cast<uint16_t>(-184), "player-1001", 11);
  return r;
}

std::vector<uint8_t> encodeFrame(const char* name, gh::XLDataX* record) {
  gh::DataXCmd cmd(name, 1);
  cmd.set_user_id(1001);
  cmd.set_datax(record);
  // The lengths are asked for after the record is attached, because the body's size depends on it.
  std::vector<uint8_t> frame(static_cast<size_t>(cmd.header_length() + cmd.body_length()));
  cmd.encode(frame.data(), static_cast<int>(frame.size()));
  return frame;
}

// Returns the integer stored under TAG, or -1 if the header or the body is refused or there is no
// record.
int decodeFrame(const std::vector<uint8_t>& frame, uint16_t tag) {
  gh::DataXCmd in;
  int n = static_cast<int>(frame.size());
  int32_t value = -1;
  // The header takes the first 19 bytes and must be decoded before the body, which is the
  // remaining n - 19.
  if (in.decode_header(frame.data(), n) && in.decode_body(frame.data() + 19, n - 19) && in.get_datax())
    in.get_datax()->GetInt(tag, value);
  return value;
}

void C74EncodeEncipher(benchmark::State& state) {
  for (auto _ : state) {
    // Building the record is part of the measured time, along with encoding and enciphering.
    std::vector<uint8_t> frame = encodeFrame("c74", configRecord());
    benchmark::DoNotOptimize(frame.data());
  }
}
BENCHMARK(C74EncodeEncipher);

void N74DecipherDecode(benchmark::State& state) {
  auto* record = new gh::XLDataX;
  record->PutInt(65144, 50);
  // Encoded once, outside the loop, so only the decoding is timed.
  const std::vector<uint8_t> frame = encodeFrame("n74", record);
  for (auto _ : state) benchmark::DoNotOptimize(decodeFrame(frame, 65144));
}
BENCHMARK(N74DecipherDecode);

void C74RoundTrip(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(decodeFrame(encodeFrame("c74", configRecord()), 65237));
}
BENCHMARK(C74RoundTrip);

// 2048 whole blocks of 8 bytes; the reference loop needs a multiple of 8.
constexpr int kBody = 16384;
const uint8_t kKey[16] = {0x5a, 0x3c, 0x9e, 0x17, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

void TeaProject(benchmark::State& state) {
  std::vector<uint8_t> in(kBody, 0x42), out(kBody);
  gh::mytea tea(kKey, 32, false);
  for (auto _ : state) {
    benchmark::DoNotOptimize(tea.encrypt_buf(in.data(), kBody, out.data(), kBody));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kBody);
}
BENCHMARK(TeaProject);

// The textbook loop, words least significant byte first, for comparison.
uint32_t loadLittle(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
void storeLittle(uint32_t v, uint8_t* p) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
  p[2] = uint8_t(v >> 16);
  p[3] = uint8_t(v >> 24);
}
// N must be a multiple of 8, since a last partial block would be read and written past its end. IN
// and OUT may be the same buffer, because both words of a block are loaded before either is
// stored.
void referenceEncrypt(const uint8_t* in, uint8_t* out, int n, const uint8_t* key) {
  uint32_t k0 = loadLittle(key), k1 = loadLittle(key + 4), k2 = loadLittle(key + 8),
           k3 = loadLittle(key + 12);
  for (int at = 0; at < n; at += 8) {
    uint32_t y = loadLittle(in + at), z = loadLittle(in + at + 4), sum = 0;
    for (int i = 0; i < 32; ++i) {
      // The sum wraps modulo 2^32 by design: after two rounds it is 0x3C6EF372.
      sum += 0x9E3779B9u;
      y += ((z << 4) + k0) ^ (z + sum) ^ ((z >> 5) + k1);
      // Uses the y just computed, so these two steps cannot be swapped or run side by side.
      z += ((y << 4) + k2) ^ (y + sum) ^ ((y >> 5) + k3);
    }
    storeLittle(y, out + at);
    storeLittle(z, out + at + 4);
  }
}

void TeaReference(benchmark::State& state) {
  std::vector<uint8_t> in(kBody, 0x42), out(kBody);
  for (auto _ : state) {
    referenceEncrypt(in.data(), out.data(), kBody, kKey);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kBody);
}
BENCHMARK(TeaReference);

}  // namespace

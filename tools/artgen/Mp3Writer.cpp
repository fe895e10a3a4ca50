#include "Mp3Writer.h"

#include <lame/lame.h>

#include <fstream>
#include <memory>

namespace gh::art {

namespace {
struct Closer {
  void operator()(lame_global_flags* flags) const { lame_close(flags); }
};
using Encoder = std::unique_ptr<lame_global_flags, Closer>;

Encoder makeEncoder(int rate, int kilobitsPerSecond) {
  Encoder encoder(lame_init());
  if (!encoder) return nullptr;
  lame_global_flags* flags = encoder.get();
  lame_set_num_channels(flags, 1);
  lame_set_mode(flags, MONO);
  lame_set_in_samplerate(flags, rate);
  lame_set_out_samplerate(flags, rate);
  // An average rate: a constant one this low leaves its first frame too small for the tag.
  lame_set_VBR(flags, vbr_abr);
  lame_set_VBR_mean_bitrate_kbps(flags, kilobitsPerSecond);
  lame_set_quality(flags, 2);  // slow and clean; it runs at build time
  lame_set_bWriteVbrTag(flags, 1);
  if (lame_init_params(flags) < 0) return nullptr;
  return encoder;
}
}  // namespace

bool writeMp3(const std::string& path, const std::vector<int16_t>& samples, int rate, int kilobitsPerSecond) {
  Encoder encoder = makeEncoder(rate, kilobitsPerSecond);
  if (!encoder) return false;
  // The size the encoder's documentation asks for at most: 1.25 x samples + 7200 bytes.
  std::vector<unsigned char> data(samples.size() * 5 / 4 + 7200);
  std::vector<int16_t> pcm = samples;  // the encoder takes them as writable
  const int encoded = lame_encode_buffer(encoder.get(), pcm.data(), nullptr, static_cast<int>(pcm.size()),
                                         data.data(), static_cast<int>(data.size()));
  if (encoded < 0) return false;
  const int flushed =
      lame_encode_flush(encoder.get(), data.data() + encoded, static_cast<int>(data.size()) - encoded);
  if (flushed < 0) return false;
  data.resize(static_cast<size_t>(encoded + flushed));
  // The first frame was held for the tag, which is known only now.
  unsigned char tag[8192];
  const size_t tagSize = lame_get_lametag_frame(encoder.get(), tag, sizeof tag);
  if (tagSize == 0 || tagSize > data.size()) return false;
  std::copy(tag, tag + tagSize, data.begin());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  return static_cast<bool>(out.flush());
}

}  // namespace gh::art

/*
 * Turns a manifest entry into mono 16-bit samples and writes them as MP3 or WAV. Each kind of
 * sound is first mixed as doubles with no care for level, since toSamples scales the loudest point
 * to the wanted volume at the end. Songs and noise draw from a small generator started from the
 * entry or a constant, so the same entry gives the same samples on each build. An empty result
 * means failure, with the reason in the error string.
 */
#include "SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "Mp3Writer.h"

namespace gh::art {

namespace {

constexpr double kPi = 3.14159265358979;

// "A4", "C#5", "Bb3" as a frequency; 0 when malformed.
double noteFrequency(const std::string& note) {
  static const int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (note.size() < 2 || note[0] < 'A' || note[0] > 'G') return 0;
  int semitone = kSteps[note[0] - 'A'];
  size_t at = 1;
  if (note[at] == '#')
    semitone += 1, ++at;
  else if (note[at] == 'b')
    semitone -= 1, ++at;
  if (at >= note.size() || !std::isdigit(static_cast<unsigned char>(note[at]))) return 0;
  // A4 gives 12 * (4 + 1) + 9 = 69, hence 440 Hz. Cb4 has step -1 and lands on 59, the same as B3,
  // so accidentals need no octave carry.
  int midi = 12 * (note[at] - '0' + 1) + semitone;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

double midiFrequency(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

double wave(const std::string& shape, double phase) {
  double t = phase - std::floor(phase);
  if (shape == "square") return t < 0.5 ? 0.6 : -0.6;
  if (shape == "triangle") return 4 * std::fabs(t - 0.5) - 1;
  return std::sin(2 * kPi * t) * 0.85 + std::sin(4 * kPi * t) * 0.15;
}

// Adds one note with a short attack and an exponential fall that ends near silence.
void addNote(std::vector<double>& mix, double start, double length, double frequency,
             const std::string& shape, double gain) {
  size_t first = static_cast<size_t>(start * SoundSynth::kRate);
  size_t count = static_cast<size_t>(length * SoundSynth::kRate);
  // Whatever runs past the end of the mix is dropped, so callers must size the mix first.
  for (size_t i = 0; i < count && first + i < mix.size(); ++i) {
    double t = static_cast<double>(i) / SoundSynth::kRate;
    // The 4 ms ramp keeps the start from clicking. The exponential falls to about 0.007 by the end
    // of the note, and the linear factor takes that remainder down to zero.
    double envelope =
        std::min(1.0, t / 0.004) * std::exp(-5.0 * t / length) * (1 - static_cast<double>(i) / count);
    mix[first + i] += gain * envelope * wave(shape, frequency * t);
  }
}

std::vector<int16_t> toSamples(const std::vector<double>& mix, double volume) {
  // The tiny start value keeps a silent mix from dividing by zero. Scaling to 32000 stays below
  // the 16-bit limit of 32767: a peak of 2 at volume 0.6 becomes 19200.
  double peak = 1e-9;
  for (double v : mix) peak = std::max(peak, std::fabs(v));
  std::vector<int16_t> samples(mix.size());
  for (size_t i = 0; i < mix.size(); ++i)
    samples[i] = static_cast<int16_t>(std::lround(mix[i] / peak * volume * 32000));
  return samples;
}

bool parseNotes(const ArtEntry& entry, std::vector<double>& frequencies, std::string& error) {
  std::istringstream words(entry.get("notes", "A4"));
  for (std::string note; words >> note;) {
    double f = noteFrequency(note);
    if (f <= 0) {
      error = entry.origin + ": bad note \"" + note + "\"";
      return false;
    }
    frequencies.push_back(f);
  }
  return true;
}

// A seamless loop of four chords of two beats: a bass on every beat, chord tones on the eighths.
std::vector<double> song(const ArtEntry& entry) {
  static const int kProgressions[4][4] = {{0, 7, 9, 5}, {0, 5, 7, 5}, {9, 5, 0, 7}, {0, 9, 5, 7}};
  static const int kMinorAt[12] = {0, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0, 0};  // ii, iii, vi are minor
  uint32_t state = static_cast<uint32_t>(entry.getInt("seed", entry.number)) * 2654435761u + 12345;
  auto next = [&state](int range) {
    state = state * 1664525u + 1013904223u;
    return static_cast<int>((state >> 16) % range);
  };
  int root = 55 + next(10);
  // The fallback is drawn even when tempo is set, so adding a tempo to an entry changes neither
  // the progression nor the notes drawn after it. At 120 a beat is 0.5 s and the loop 4 s.
  double beat = 60.0 / entry.getDouble("tempo", 100 + next(40));
  const int* progression = kProgressions[next(4)];
  std::vector<double> mix(static_cast<size_t>(8 * beat * SoundSynth::kRate));
  for (int chord = 0; chord < 4; ++chord) {
    int base = root + progression[chord];
    // With root 57, step 9 is minor: base 66 and tones 66, 69 and 73.
    int third = kMinorAt[progression[chord] % 12] ? 3 : 4;
    int tones[3] = {base, base + third, base + 7};
    for (int b = 0; b < 2; ++b) {
      double at = (chord * 2 + b) * beat;
      addNote(mix, at, beat * 0.95, midiFrequency(base - 12), "triangle", 0.5);
      for (int half = 0; half < 2; ++half) {
        // On average one eighth in five stays silent.
        if (next(5) == 0) continue;
        addNote(mix, at + half * beat / 2, beat * 0.9, midiFrequency(tones[next(3)] + 12), "sine", 0.35);
      }
    }
  }
  return mix;
}

}  // namespace

std::vector<int16_t> SoundSynth::synthesize(const ArtEntry& entry, std::string& error) {
  double volume = std::clamp(entry.getDouble("volume", 0.6), 0.05, 1.0);
  if (entry.shape == "song") return toSamples(song(entry), volume);
  std::string shape = entry.get("wave", "sine");
  if (shape != "sine" && shape != "square" && shape != "triangle") {
    error = entry.origin + ": wave is sine, square or triangle";
    return {};
  }
  if (entry.shape == "noise") {
    double length = std::clamp(entry.getDouble("length", 0.2), 0.01, 5.0);
    std::vector<double> mix(static_cast<size_t>(length * kRate));
    uint32_t state = 1;
    double low = 0;
    for (size_t i = 0; i < mix.size(); ++i) {
      state = state * 1664525u + 1013904223u;
      // The 24 bits kept from the state map to -1..1, and each sample moves only a fifth of the
      // way towards them, which softens the hiss.
      low += 0.2 * ((state >> 8) / 8388608.0 - 1 - low);
      mix[i] = low * std::exp(-4.0 * i / mix.size());
    }
    return toSamples(mix, volume);
  }
  std::vector<double> frequencies;
  if (!parseNotes(entry, frequencies, error)) return {};
  double step = std::clamp(entry.getDouble("step", 0.09), 0.01, 2.0);
  bool chord = entry.shape == "chord";
  // By default a melody note lasts 1.8 steps and so overlaps the next one: three notes at step
  // 0.09 take 2 * 0.09 + 0.162 = 0.342 s.
  double length = std::clamp(entry.getDouble("length", chord ? 0.5 : step * 1.8), 0.01, 10.0);
  double total = chord ? length : step * (frequencies.size() - 1) + length;
  std::vector<double> mix(static_cast<size_t>(total * kRate) + 1);
  for (size_t i = 0; i < frequencies.size(); ++i)
    addNote(mix, chord ? 0 : i * step, length, frequencies[i], shape, 1);
  return toSamples(mix, volume);
}

bool SoundSynth::writeSound(const std::string& path, const std::vector<int16_t>& samples,
                            int kilobitsPerSecond) {
  const bool mp3 = path.size() >= 4 && path.compare(path.size() - 4, 4, ".mp3") == 0;
  return mp3 ? writeMp3(path, samples, kRate, kilobitsPerSecond) : writeWav(path, samples);
}

bool SoundSynth::writeWav(const std::string& path, const std::vector<int16_t>& samples) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  // Besides the samples, 36 bytes follow this field: 4 for "WAVE", 24 for the format chunk and 8
  // for the data chunk's header.
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(kRate);
  u32(kRate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  out.write(reinterpret_cast<const char*>(samples.data()), bytes);
  return static_cast<bool>(out);
}

}  // namespace gh::art

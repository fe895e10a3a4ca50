/*
 * Turns a song's entries into a list of timed notes and mixes those notes into 16-bit samples.
 * composeSong walks the entries with a running board row, and Composer derives from that row a
 * start time, a chord and the next melody note. The melody continues from the step left by the
 * previous call, so rows have to be visited once and in ascending order. renderSong needs just the
 * finished list: it sums envelope times tone over the notes.
 */
#include "SongMusic.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kRowsPerBar = 4;
// Chords as semitones above the song's key, one per bar: I, V, vi, IV and two other turns.
constexpr std::array<std::array<int, 4>, 3> kProgressions = {{{0, 7, 9, 5}, {9, 5, 0, 7}, {0, 5, 7, 5}}};
// Major pentatonic steps, the melody's scale.
constexpr std::array<int, 5> kPentatonic = {0, 2, 4, 7, 9};

double frequencyOf(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// A small, fixed mixing of integers, so that each song has its own tune yet builds the same always.
uint32_t mix(uint32_t value) {
  value ^= value >> 16;
  value *= 0x7feb352dU;
  value ^= value >> 15;
  value *= 0x846ca68bU;
  value ^= value >> 16;
  return value;
}

struct Composer {
  const SongText& song;
  double secondsPerRow;
  int key;  // semitones from A4
  const std::array<int, 4>& progression;
  int melodyStep = 2;
  SongMusic music;

  double beatOf(int row) const { return (row - 1) * secondsPerRow; }
  // Rows 2 to 5 are bar 0 and rows 6 to 9 are bar 1, whose chord in the first progression lies 7
  // semitones above the key. The four chords then repeat.
  int chordAt(int row) const {
    const int bar = (row - kFirstSongRow) / kRowsPerBar;
    return key + progression[static_cast<size_t>(bar) % progression.size()];
  }

  // The melody walks the scale by small steps and leans towards the chord at the start of a bar.
  int nextMelodyNote(int row) {
    // Song and row choose a move from -2 to 2, and the step stays within 0 to 9, two octaves of
    // five notes. From step 2 a move of 2 gives 4; at a bar start that drops to 3, which sounds 7
    // semitones above the chord. Steps 0 and 5 are the chord's root and stay.
    const uint32_t r = mix(static_cast<uint32_t>(song.song * 7919 + row));
    const int move = static_cast<int>(r % 5) - 2;
    melodyStep = std::clamp(melodyStep + move, 0, 9);
    if ((row - kFirstSongRow) % kRowsPerBar == 0) melodyStep -= melodyStep % 5 == 0 ? 0 : 1;
    const int octave = melodyStep / 5;
    return chordAt(row) + 12 * octave + kPentatonic[static_cast<size_t>(melodyStep % 5)];
  }

  void add(double start, double length, int semitones, float volume, bool held) {
    music.notes.push_back({start, length, frequencyOf(semitones), volume, held});
  }

  void tap(int row) { add(beatOf(row), std::min(0.9, 3 * secondsPerRow), nextMelodyNote(row), 0.34f, false); }

  void hold(int row, int rows) {
    const double length = rows * secondsPerRow;
    add(beatOf(row), length, nextMelodyNote(row), 0.26f, true);
    add(beatOf(row), length, chordAt(row) - 12 + 4, 0.12f, true);  // the chord's third beneath it
  }

  void bass(int row) {
    if ((row - kFirstSongRow) % kRowsPerBar != 0) return;
    add(beatOf(row), kRowsPerBar * secondsPerRow, chordAt(row) - 24, 0.2f, true);
  }
};

double envelope(const MusicNote& note, double t) {
  if (note.held) {
    // The caps of a quarter and a third of the length keep fade-in and fade-out from overlapping
    // in a very short note.
    const double attack = std::min(0.03, note.length / 4), release = std::min(0.08, note.length / 3);
    if (t < attack) return t / attack;
    if (t > note.length - release) return std::max(0.0, (note.length - t) / release);
    return 1.0 - 0.25 * t / note.length;
  }
  const double attack = 0.004;
  return t < attack ? t / attack : std::exp(-(t - attack) * 5.0);
}

// In both branches the weights add up to 1, so the tone stays within -1 to 1 and the note's volume
// sets its loudness.
double tone(const MusicNote& note, double t) {
  const double phase = 2 * kPi * note.frequency * t;
  if (note.held) return 0.7 * std::sin(phase) + 0.2 * std::sin(2 * phase) + 0.1 * std::sin(3 * phase);
  return 0.6 * std::sin(phase) + 0.3 * std::sin(2 * phase) * std::exp(-t * 6) + 0.1 * std::sin(4 * phase);
}

}  // namespace

SongMusic composeSong(const SongText& song, double secondsPerRow) {
  const uint32_t seed = mix(static_cast<uint32_t>(song.song));
  // The cast comes before the subtraction because seed is unsigned. The key falls between -12 and
  // -6, that is 220 to about 311 Hz.
  Composer composer{
      song, secondsPerRow, static_cast<int>(seed % 7) - 12, kProgressions[seed % kProgressions.size()], 2,
      {}};
  int row = kFirstSongRow;
  for (const SongEntry& entry : song.entries) {
    if (entry.number < 1) continue;
    if (entry.isLong) {
      composer.bass(row);
      composer.hold(row, entry.number);
      row += entry.number;
      continue;
    }
    for (int n = 0; n < entry.number; ++n, ++row) {
      composer.bass(row);
      composer.tap(row);
    }
  }
  composer.music.seconds = (row + kFirstSongRow) * secondsPerRow;
  return composer.music;
}

std::vector<int16_t> renderSong(const SongMusic& music, int rate) {
  const size_t count = static_cast<size_t>(std::llround(music.seconds * rate));
  std::vector<float> mixed(count, 0.0f);
  for (const MusicNote& note : music.notes) {
    const size_t first = static_cast<size_t>(std::llround(note.start * rate));
    const size_t last = std::min(count, first + static_cast<size_t>(std::llround(note.length * rate)));
    for (size_t i = first; i < last; ++i) {
      const double t = static_cast<double>(i - first) / rate;
      mixed[i] += static_cast<float>(note.volume * envelope(note, t) * tone(note, t));
    }
  }
  std::vector<int16_t> samples(count);
  // tanh bends loud sums smoothly towards full scale, so overlapping notes cannot overflow 16
  // bits: a sum of 1.0 becomes 24955.
  for (size_t i = 0; i < count; ++i)
    samples[i] = static_cast<int16_t>(std::lround(32767.0 * std::tanh(static_cast<double>(mixed[i]))));
  return samples;
}

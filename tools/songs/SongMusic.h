#pragma once
#include <cstdint>
#include <vector>

#include "SongText.h"

// The music of one song of the tile game, made from its own rows: every row starts on a beat, a
// long tile is a note held for all of its rows, and the music lasts exactly as long as the board
// takes to scroll the whole song past, so that both end together.
//
// Row k of the board (the song's rows start at row 2, after the start tile and the begin button)
// sounds at (k - 1) x seconds per row: when its bottom comes down to one row above the bottom of
// the screen. The board completes half a screen after its last row, at (rows + 2) x seconds per row.
struct MusicNote {
  double start = 0;   // seconds
  double length = 0;  // seconds
  double frequency = 0;
  float volume = 0;
  bool held = false;  // an organ-like tone that lasts its length; otherwise a plucked one
};

struct SongMusic {
  std::vector<MusicNote> notes;
  double seconds = 0;
};

// The first board row of the song's entries.
inline constexpr int kFirstSongRow = 2;

SongMusic composeSong(const SongText& song, double secondsPerRow);
// Mono 16-bit samples at RATE, exactly round(seconds x rate) of them.
std::vector<int16_t> renderSong(const SongMusic& music, int rate);

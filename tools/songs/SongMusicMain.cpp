// Writes the tile game's songs as music, one file per song text:
//   song_music OUTPUT_DIR SONG.txt...
// Each song becomes OUTPUT_DIR/audio/song%d.mp3.
#include <cstdio>
#include <filesystem>
#include <string>

#include "SongMusic.h"
#include "SongText.h"
#include "SoundSynth.h"
#include "games/tiles/BlockManage.h"
#include "platform/FileUtils.h"

// Turns each song text named on the command line into one sound file, reading, parsing, composing,
// rendering and writing it before the next is opened. The first failure ends the run with 1, so
// songs finished earlier stay on disk and later ones are not tried.
int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: song_music OUTPUT_DIR SONG.txt...\n");
    return 2;
  }
  const std::filesystem::path audio = std::filesystem::path(argv[1]) / "audio";
  std::error_code error;
  std::filesystem::create_directories(audio, error);
  for (int i = 2; i < argc; ++i) {
    SongText song;
    std::string message;
    const std::optional<std::string> text = gh::readWholeFile(argv[i]);
    if (!text || !parseSongText(*text, song, message)) {
      // The parser's message is used only when the text was read; otherwise it is still empty.
      std::fprintf(stderr, "song_music: %s: %s\n", argv[i], text ? message.c_str() : "cannot be read");
      return 1;
    }
    const float secondsPerRow = gh::BlockManage::secondsPerRowOf(song.song);
    // Checked before composing, since the row time sets the music's length.
    if (secondsPerRow <= 0) {
      std::fprintf(stderr, "song_music: %s: song %d is not one of the game's\n", argv[i], song.song);
      return 1;
    }
    const SongMusic music = composeSong(song, secondsPerRow);
    // Named by the number inside the text, not by the input's file name.
    const std::string path = (audio / ("song" + std::to_string(song.song) + ".mp3")).string();
    const std::vector<int16_t> samples = renderSong(music, gh::art::SoundSynth::kRate);
    if (!gh::art::SoundSynth::writeSound(path, samples, gh::art::SoundSynth::kSongKilobits)) {
      std::fprintf(stderr, "song_music: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}

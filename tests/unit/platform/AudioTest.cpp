/*
 * Exercises the audio engine that records calls in place of making sound. The first test installs
 * one as the global engine and follows the music state through play, pause, resume and stop; the
 * second overfills a local one to show that the call list is bounded while the set of started
 * sounds is not lost.
 */
#include <gtest/gtest.h>

#include "platform/Audio.h"

namespace {

TEST(RecordingAudio, KeepsTheCallsAndTheMusicState) {
  gh::Audio::setEngine(std::make_unique<gh::RecordingAudio>());
  // The cast is sound because the line above installed exactly this type.
  auto& audio = static_cast<gh::RecordingAudio&>(gh::Audio::engine());
  audio.playBackgroundMusic("audio/song1.mp3", true);
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  audio.pauseBackgroundMusic();
  EXPECT_TRUE(audio.musicPaused());
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  audio.resumeBackgroundMusic();
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  // Starting the same effect twice must give two different ids, or a caller could not address one
  // of them alone.
  EXPECT_NE(audio.playEffect("audio/tap.mp3", false, 1, 0, 1),
            audio.playEffect("audio/tap.mp3", false, 1, 0, 1));
  audio.pauseAllEffects();
  EXPECT_TRUE(audio.effectsPaused());
  audio.stopBackgroundMusic(false);
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  EXPECT_TRUE(audio.played("audio/song1.mp3"));
  EXPECT_TRUE(audio.played("audio/tap.mp3"));
  EXPECT_FALSE(audio.played("audio/song2.mp3"));
  // Guards the front() calls below, which need a list that is not empty.
  ASSERT_FALSE(audio.calls().empty());
  EXPECT_EQ(audio.calls().front().operation, "playBackgroundMusic");
  EXPECT_TRUE(audio.calls().front().loop);
  audio.clear();
  EXPECT_FALSE(audio.played("audio/song1.mp3"));

  gh::Audio::setEngine(nullptr);  // back to a fresh recorder
  EXPECT_NE(dynamic_cast<gh::RecordingAudio*>(&gh::Audio::engine()), nullptr);
}

// A long muted run: the record keeps its latest calls only, and still knows every sound started.
TEST(RecordingAudio, ALongRunKeepsTheRecordBoundedAndStillKnowsWhatPlayed) {
  gh::RecordingAudio audio;
  audio.playBackgroundMusic("audio/song1.mp3", true);
  const std::string effects[] = {"audio/a.mp3", "audio/b.mp3", "audio/c.mp3"};
  // Three times the limit, so the music call made first has long dropped out of the list when
  // played() is asked about it.
  for (size_t i = 0; i < 3 * gh::RecordingAudio::kKeptCalls; ++i)
    audio.playEffect(effects[i % 3], false, 1, 0, 1);
  audio.stopAllEffects();
  EXPECT_EQ(audio.calls().size(), gh::RecordingAudio::kKeptCalls);
  EXPECT_EQ(audio.calls().back().operation, "stopAllEffects");
  EXPECT_TRUE(audio.played("audio/song1.mp3"));
  EXPECT_TRUE(audio.played("audio/c.mp3"));
}

}  // namespace

#include "platform/Audio.h"

namespace gh {

namespace {
std::unique_ptr<AudioEngine>& installed() {
  // The holder is allocated once and never freed, so code that runs during exit can still reach
  // it.
  static std::unique_ptr<AudioEngine>* engine =
      new std::unique_ptr<AudioEngine>(std::make_unique<RecordingAudio>());
  return *engine;
}
}  // namespace

AudioEngine& Audio::engine() { return *installed(); }

void Audio::setEngine(std::unique_ptr<AudioEngine> engine) {
  // Null installs a fresh RecordingAudio with an empty log. The previous engine is destroyed here,
  // so a reference taken from engine() must not be kept across this call.
  installed() = engine ? std::move(engine) : std::make_unique<RecordingAudio>();
}

void RecordingAudio::record(const char* operation, const std::string& path, bool loop) {
  if (calls_.size() == kKeptCalls) calls_.pop_front();
  calls_.push_back({operation, path, loop});
}

void RecordingAudio::preloadBackgroundMusic(const std::string& path) {
  record("preloadBackgroundMusic", path);
}

void RecordingAudio::playBackgroundMusic(const std::string& path, bool loop) {
  record("playBackgroundMusic", path, loop);
  started_.insert(path);
  music_ = path;
  musicState_ = MusicState::Playing;
}

void RecordingAudio::pauseBackgroundMusic() {
  record("pauseBackgroundMusic");
  // Only playing music can become paused: a pause after a stop is logged but changes nothing, and
  // a resume after it does not start music.
  if (musicState_ == MusicState::Playing) musicState_ = MusicState::Paused;
}

void RecordingAudio::resumeBackgroundMusic() {
  record("resumeBackgroundMusic");
  if (musicState_ == MusicState::Paused) musicState_ = MusicState::Playing;
}

void RecordingAudio::stopBackgroundMusic(bool releaseData) {
  // The entry's loop field carries releaseData here.
  record("stopBackgroundMusic", {}, releaseData);
  music_.clear();
  musicState_ = MusicState::Stopped;
}

bool RecordingAudio::isBackgroundMusicPlaying() const { return musicState_ == MusicState::Playing; }

void RecordingAudio::setBackgroundMusicVolume(float) { record("setBackgroundMusicVolume"); }

void RecordingAudio::preloadEffect(const std::string& path) { record("preloadEffect", path); }

unsigned RecordingAudio::playEffect(const std::string& path, bool loop, float, float, float) {
  record("playEffect", path, loop);
  started_.insert(path);
  return nextEffectId_++;
}

void RecordingAudio::stopEffect(unsigned) { record("stopEffect"); }

void RecordingAudio::pauseAllEffects() {
  record("pauseAllEffects");
  effectsPaused_ = true;
}

void RecordingAudio::resumeAllEffects() {
  record("resumeAllEffects");
  effectsPaused_ = false;
}

void RecordingAudio::stopAllEffects() {
  record("stopAllEffects");
  effectsPaused_ = false;
}

void RecordingAudio::setEffectsVolume(float) { record("setEffectsVolume"); }

}  // namespace gh

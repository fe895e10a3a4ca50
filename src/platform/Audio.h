#pragma once
#include <deque>
#include <memory>
#include <string>
#include <unordered_set>

namespace gh {

// The sound interface every screen plays through. Paths are asset names ("audio/song1.mp3").
// Backends: SDL_mixer for the desktop, and RecordingAudio (silent) for --headless and tests.
class AudioEngine {
 public:
  virtual ~AudioEngine() = default;

  virtual void preloadBackgroundMusic(const std::string& path) = 0;
  virtual void playBackgroundMusic(const std::string& path, bool loop) = 0;
  virtual void pauseBackgroundMusic() = 0;
  virtual void resumeBackgroundMusic() = 0;
  // Stops the music; releaseData also forgets its decoded data.
  virtual void stopBackgroundMusic(bool releaseData = false) = 0;
  virtual bool isBackgroundMusicPlaying() const = 0;
  virtual void setBackgroundMusicVolume(float volume) = 0;

  virtual void preloadEffect(const std::string& path) = 0;
  // Returns an id for the playing effect (0 when nothing plays).
  virtual unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.0f,
                              float pan = 0.0f, float gain = 1.0f) = 0;
  virtual void stopEffect(unsigned id) = 0;
  virtual void pauseAllEffects() = 0;
  virtual void resumeAllEffects() = 0;
  virtual void stopAllEffects() = 0;
  virtual void setEffectsVolume(float volume) = 0;
};

// The process-wide engine; RecordingAudio until a backend is installed.
class Audio {
 public:
  static AudioEngine& engine();
  static void setEngine(std::unique_ptr<AudioEngine> engine);
};

// One call made on the engine, as RecordingAudio keeps it ("playBackgroundMusic", path, loop).
struct AudioCall {
  std::string operation;
  std::string path;
  bool loop = false;
};

// Silent backend that records the calls, so tests can check what would have sounded. It keeps the
// last kKeptCalls calls and the sounds started since the last clear, so a long muted run stays small.
class RecordingAudio : public AudioEngine {
 public:
  void preloadBackgroundMusic(const std::string& path) override;
  void playBackgroundMusic(const std::string& path, bool loop) override;
  void pauseBackgroundMusic() override;
  void resumeBackgroundMusic() override;
  void stopBackgroundMusic(bool releaseData) override;
  bool isBackgroundMusicPlaying() const override;
  void setBackgroundMusicVolume(float volume) override;
  void preloadEffect(const std::string& path) override;
  unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
  void stopEffect(unsigned id) override;
  void pauseAllEffects() override;
  void resumeAllEffects() override;
  void stopAllEffects() override;
  void setEffectsVolume(float volume) override;

  static constexpr size_t kKeptCalls = 4096;

  // The latest calls, oldest first (at most kKeptCalls).
  const std::deque<AudioCall>& calls() const { return calls_; }
  void clear() {
    calls_.clear();
    started_.clear();
  }
  // True when PATH was started as music or as an effect since the last clear.
  bool played(const std::string& path) const { return started_.count(path) > 0; }
  bool musicPaused() const { return musicState_ == MusicState::Paused; }
  bool effectsPaused() const { return effectsPaused_; }
  const std::string& currentMusic() const { return music_; }

 private:
  enum class MusicState { Stopped, Playing, Paused };
  void record(const char* operation, const std::string& path = {}, bool loop = false);
  std::deque<AudioCall> calls_;
  std::unordered_set<std::string> started_;
  std::string music_;
  MusicState musicState_ = MusicState::Stopped;
  bool effectsPaused_ = false;
  unsigned nextEffectId_ = 1;
};

}  // namespace gh

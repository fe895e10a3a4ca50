#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Audio.h"

struct _Mix_Music;
struct Mix_Chunk;

namespace gh {

// The SDL_mixer sound backend. Paths are asset names, found through FileUtils. Without an audio
// device it logs one line and stays silent: every call is then accepted and does nothing. Pitch is
// not supported by the mixer and is ignored. Main thread only.
class SdlAudio : public AudioEngine {
 public:
  // Opens the default audio device (SDL_AUDIODRIVER picks the driver, as usual for SDL).
  static std::unique_ptr<SdlAudio> open();
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // False when no device could be opened and the engine is silent.
  bool hasDevice() const { return open_; }

  void preloadBackgroundMusic(const std::string& path) override;
  void playBackgroundMusic(const std::string& path, bool loop) override;
  void pauseBackgroundMusic() override;
  void resumeBackgroundMusic() override;
  void stopBackgroundMusic(bool releaseData) override;
  // True while music plays and is not paused.
  bool isBackgroundMusicPlaying() const override;
  void setBackgroundMusicVolume(float volume) override;

  void preloadEffect(const std::string& path) override;
  unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
  void stopEffect(unsigned id) override;
  void pauseAllEffects() override;
  void resumeAllEffects() override;
  void stopAllEffects() override;
  void setEffectsVolume(float volume) override;

  // True while the effect with ID is still sounding (also while paused).
  bool isEffectPlaying(unsigned id) const;
  // A page fetches each song's music when it is first asked for: once PATH has come, it starts if
  // it is still the music last asked for.
  void musicArrived(const std::string& path);

 private:
  SdlAudio() = default;
  _Mix_Music* music(const std::string& path);
  Mix_Chunk* effect(const std::string& path);
  int channelOf(unsigned id) const;

  bool open_ = false;
  bool audioStarted_ = false;
  std::map<std::string, _Mix_Music*> music_;
  std::string currentMusic_;
  std::string awaitedMusic_;  // asked for while the page was still fetching it
  bool awaitedLoop_ = false;
  std::map<std::string, Mix_Chunk*> effects_;  // null for a file that would not load
  std::vector<unsigned> channelIds_;           // the effect id each channel last played
  unsigned nextId_ = 1;
  float effectsVolume_ = 1;
};

}  // namespace gh

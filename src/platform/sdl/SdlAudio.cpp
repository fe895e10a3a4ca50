/*
 * Plays music and sound effects through SDL_mixer, loading a file when it is first asked for and
 * keeping it in a map under its asset path. open() records in audioStarted_ and open_ how far it
 * got; the calls that reach the mixer check open_, and the destructor undoes just those steps.
 * playEffect notes a fresh id for the mixer channel it got, and channelOf turns that id back into
 * a channel for later calls. In a browser build, missing music is asked of the page, and its
 * arrival comes back through gamehall_assetArrived and musicArrived to playBackgroundMusic.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/FileUtils.h"
#include "platform/Log.h"

namespace gh {

namespace {

constexpr int kChannels = 32;

// True when the page fetches the missing asset PATH (it calls gamehall_assetArrived once it is in
// the asset folder); elsewhere a missing asset stays missing.
bool fetchMissing(const std::string& path) {
#ifdef __EMSCRIPTEN__
  const std::string target = FileUtils::instance().assetRoot() + path;
  return EM_ASM_INT(
             {
               if (!Module["fetchAsset"]) return 0;
               Module["fetchAsset"](UTF8ToString($0), UTF8ToString($1));
               return 1;
             },
             path.c_str(), target.c_str()) != 0;
#else
  (void)path;
  return false;
#endif
}

// Clamping first keeps the result within the mixer's range: 0.5 gives 64 of 128. A negative volume
// would make the mixer only report its setting.
int toMixVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::open() {
  std::unique_ptr<SdlAudio> audio(new SdlAudio());
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    gh::log("SdlAudio: no audio device (%s); sound is off", SDL_GetError());
    return audio;
  }
  audio->audioStarted_ = true;
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    gh::log("SdlAudio: no audio device (%s); sound is off", Mix_GetError());
    return audio;
  }
  audio->open_ = true;
  // channelIds_ is indexed by channel number, so it has to be as long as the channel count; 0
  // means no effect yet.
  Mix_AllocateChannels(kChannels);
  audio->channelIds_.assign(kChannels, 0);
  return audio;
}

SdlAudio::~SdlAudio() {
  if (open_) {
    // Everything is halted before its data is freed, and freed before the mixer closes. Only
    // effects_ can hold nulls, because music() stores nothing for a failed load.
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    for (auto& [path, music] : music_) Mix_FreeMusic(music);
    for (auto& [path, chunk] : effects_) {
      if (chunk) Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
  }
  if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

_Mix_Music* SdlAudio::music(const std::string& path) {
  auto it = music_.find(path);
  if (it != music_.end()) return it->second;
  std::string full = FileUtils::instance().fullPathForFilename(path);
  // By content, not by name: a file called "….mp3" may hold WAV data.
  Mix_Music* loaded = full.empty() ? nullptr : Mix_LoadMUS_RW(SDL_RWFromFile(full.c_str(), "rb"), 1);
  if (!loaded) {
    gh::log("SdlAudio: cannot load music %s: %s", path.c_str(),
            full.empty() ? "no such asset" : Mix_GetError());
    // The failure is not remembered, so the same path can load once the page has delivered it.
    return nullptr;
  }
  music_.emplace(path, loaded);
  return loaded;
}

Mix_Chunk* SdlAudio::effect(const std::string& path) {
  auto it = effects_.find(path);
  if (it != effects_.end()) return it->second;
  std::string full = FileUtils::instance().fullPathForFilename(path);
  Mix_Chunk* loaded = full.empty() ? nullptr : Mix_LoadWAV(full.c_str());
  // A failure is stored as null, so a missing effect is searched for and logged once, not on each
  // play.
  if (!loaded) {
    gh::log("SdlAudio: cannot load effect %s: %s", path.c_str(),
            full.empty() ? "no such asset" : Mix_GetError());
  }
  effects_.emplace(path, loaded);
  return loaded;
}

void SdlAudio::preloadBackgroundMusic(const std::string& path) {
  if (open_) music(path);
}

void SdlAudio::playBackgroundMusic(const std::string& path, bool loop) {
  if (!open_) return;
  // Any new request ends the wait for an older one, so a late arrival cannot replace this music.
  // PATH must therefore not refer to awaitedMusic_ itself, which is emptied here.
  awaitedMusic_.clear();
  Mix_Music* track = music(path);
  if (!track) {
    if (fetchMissing(path)) {
      awaitedMusic_ = path;
      awaitedLoop_ = loop;
    }
    return;
  }
  // Reached only with a loaded track; a failed load returns earlier and leaves the current music
  // alone.
  Mix_HaltMusic();
  currentMusic_ = path;
  if (Mix_PlayMusic(track, loop ? -1 : 1) != 0)
    gh::log("SdlAudio: cannot play %s: %s", path.c_str(), Mix_GetError());
}

void SdlAudio::pauseBackgroundMusic() {
  if (open_) Mix_PauseMusic();
}

void SdlAudio::resumeBackgroundMusic() {
  if (open_) Mix_ResumeMusic();
}

void SdlAudio::musicArrived(const std::string& path) {
  if (open_ && path == awaitedMusic_) playBackgroundMusic(path, awaitedLoop_);
}

void SdlAudio::stopBackgroundMusic(bool releaseData) {
  if (!open_) return;
  awaitedMusic_.clear();
  Mix_HaltMusic();
  // The music is halted by now, so its data can be freed. Without releaseData it stays in music_
  // for the next play.
  if (releaseData && !currentMusic_.empty()) {
    auto it = music_.find(currentMusic_);
    if (it != music_.end()) {
      Mix_FreeMusic(it->second);
      music_.erase(it);
    }
  }
  currentMusic_.clear();
}

bool SdlAudio::isBackgroundMusicPlaying() const { return open_ && Mix_PlayingMusic() && !Mix_PausedMusic(); }

void SdlAudio::setBackgroundMusicVolume(float volume) {
  if (open_) Mix_VolumeMusic(toMixVolume(volume));
}

void SdlAudio::preloadEffect(const std::string& path) {
  if (open_) effect(path);
}

unsigned SdlAudio::playEffect(const std::string& path, bool loop, float /*pitch*/, float pan, float gain) {
  if (!open_) return 0;
  Mix_Chunk* chunk = effect(path);
  if (!chunk) return 0;
  // Channel -1 takes a free one; when all are busy the result is negative and the caller gets id
  // 0. Here 0 loops means once, whereas music counts plays.
  int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0 || channel >= static_cast<int>(channelIds_.size())) return 0;
  // A channel keeps its last volume, so it is set for each play: gain 0.5 at effects volume 0.5
  // gives 32.
  Mix_Volume(channel, toMixVolume(gain * effectsVolume_));
  // Pan runs from -1 (left) to 1 (right): 0 gives 128 on both sides, -1 gives 255 and 0.
  float right = std::clamp((pan + 1) / 2, 0.0f, 1.0f);
  Mix_SetPanning(channel, static_cast<Uint8>(std::lround(255 * (1 - right))),
                 static_cast<Uint8>(std::lround(255 * right)));
  unsigned id = nextId_++;
  // After wrapping round, 0 is skipped because it means that nothing played.
  if (nextId_ == 0) nextId_ = 1;
  channelIds_[channel] = id;
  return id;
}

int SdlAudio::channelOf(unsigned id) const {
  if (id == 0) return -1;
  auto it = std::find(channelIds_.begin(), channelIds_.end(), id);
  if (it == channelIds_.end()) return -1;
  int channel = static_cast<int>(it - channelIds_.begin());
  // An id stays in its slot after the sound ends, until the channel is reused, so the mixer is
  // asked too.
  return Mix_Playing(channel) ? channel : -1;
}

void SdlAudio::stopEffect(unsigned id) {
  if (!open_) return;
  int channel = channelOf(id);
  if (channel >= 0) Mix_HaltChannel(channel);
}

bool SdlAudio::isEffectPlaying(unsigned id) const { return open_ && channelOf(id) >= 0; }

void SdlAudio::pauseAllEffects() {
  if (open_) Mix_Pause(-1);
}

void SdlAudio::resumeAllEffects() {
  if (open_) Mix_Resume(-1);
}

void SdlAudio::stopAllEffects() {
  if (open_) Mix_HaltChannel(-1);
}

void SdlAudio::setEffectsVolume(float volume) {
  // Kept even without a device, since playEffect multiplies it in.
  effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
  if (open_) Mix_Volume(-1, toMixVolume(effectsVolume_));
}

}  // namespace gh

#ifdef __EMSCRIPTEN__
extern "C" EMSCRIPTEN_KEEPALIVE void gamehall_assetArrived(const char* path) {
  // Does nothing when the engine in use is not an SdlAudio.
  if (auto* audio = dynamic_cast<gh::SdlAudio*>(&gh::Audio::engine())) audio->musicArrived(path);
}
#endif

#pragma once
#include <string>

// Settings-store keys read or written by more than one part of the app.
namespace keys {
inline constexpr const char* kNotes = "system_prop_1";
inline constexpr const char* kShields = "system_prop_2";
inline constexpr const char* kUseSkin = "UseSkin";
inline constexpr const char* kIsSelect = "isSelect";
inline constexpr const char* kIsFirst = "IsFirst";
inline constexpr const char* kLastSelectMusicIndex = "last_select_music_index";
inline constexpr const char* kMusicOn = "music_on";
inline constexpr const char* kShakeOn = "shake_on";
inline constexpr const char* kAtPresentLevel = "at_present_level";
// bool: the game's one-screen "how to play" was shown ("howto_seen_tiles", "_stars", ...).
inline constexpr const char* kHowToSeenPrefix = "howto_seen_";

// "system_prop_%d" of a prop id, and of a tile-game skin 1-4 (prop ids 3-6; -1 = owned).
inline std::string propKey(int prop) { return "system_prop_" + std::to_string(prop); }
inline std::string skinKey(int skin) { return propKey(skin + 2); }
}  // namespace keys

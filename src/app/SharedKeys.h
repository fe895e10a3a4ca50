#pragma once

// Settings-store keys read or written by more than one part of the app.
namespace keys {
inline constexpr const char* kNotes = "system_prop_1";
inline constexpr const char* kShields = "system_prop_2";
inline constexpr const char* kPropFormat = "system_prop_%d";  // by prop id: 3-6 are skins 1-4 (-1 = owned)
inline constexpr const char* kUseSkin = "UseSkin";
inline constexpr const char* kIsSelect = "isSelect";
inline constexpr const char* kIsFirst = "IsFirst";
inline constexpr const char* kLastSelectMusicIndex = "last_select_music_index";
inline constexpr const char* kMusicOn = "music_on";
inline constexpr const char* kShakeOn = "shake_on";
inline constexpr const char* kAtPresentLevel = "at_present_level";
}  // namespace keys

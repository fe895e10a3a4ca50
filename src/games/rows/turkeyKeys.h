#pragma once

// Settings-store keys of the row-sliding game, each spelled only here.
namespace keys::rows {
inline constexpr const char* kJewels = "turkey_zuanshi";
inline constexpr const char* kFlashProps = "turkey_flash_num";
inline constexpr const char* kColourProps = "turkey_color_num";
inline constexpr const char* kHammerProps = "turkey_hammer_num";
inline constexpr const char* kIsCanget = "isCanget";  // the daily jewel gift was taken
inline constexpr const char* kNewPlayer = "turkey_newPlayer";
inline constexpr const char* kYear = "theyear";
inline constexpr const char* kMonth = "themonth";
inline constexpr const char* kDay = "theday";
inline constexpr const char* kSkinNum = "turkey_skinNum";
inline constexpr const char* kSkinOwnedFormat = "skyArray%d";  // by skin 0-3
}  // namespace keys::rows

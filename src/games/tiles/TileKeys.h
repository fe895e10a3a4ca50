#pragma once

// Settings-store keys of the tile game, each spelled only here. The shields, the
// last song and the skin are shared keys (services/SharedKeys.h).
namespace keys::tiles {
inline constexpr const char* kMusicScoreFormat = "music_score_%d";    // by song 1-20
inline constexpr const char* kMusicStarFormat = "music_star_%d";      // by song 1-20
inline constexpr const char* kMaxCompleteFormat = "max_complete_%d";  // by song 1-20
inline constexpr const char* kBuyMusicFormat = "BuyMusic_%d";         // by song 9, 11, 13, 15, 16, 18, 20
inline constexpr const char* kFreeRevives = "fuhuo_number_free";
inline constexpr const char* kFreeRevivesDay = "reSetFreeFuhuo";
}  // namespace keys::tiles

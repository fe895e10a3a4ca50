#pragma once

// Settings-store keys of the falling-block game, each spelled only here. The keys
// of more than one game are in services/SharedKeys.h.
namespace keys::blocks {
inline constexpr const char* kAtPresentLevel = "Elsfk_at_present_level";  // int, 1: level of mode 1
inline constexpr const char* kMaxLevel = "max_level";                     // int, 1: highest level open
inline constexpr const char* kHistoryMaxPoint = "history_max_point";      // int, 1: classic best score
inline constexpr const char* kJindianTotal = "jindian_total";             // int, 1: best rows cleared
inline constexpr const char* kCanjuCundan = "canju_cundan";               // bool: an endgame run is saved
inline constexpr const char* kCanjuLevel = "canju_level";                 // int: saved endgame level
inline constexpr const char* kCanjuScore = "canju_score";                 // int: saved endgame score
inline constexpr const char* kUndoProps = "fhdj";                         // int (also as text): undo props
inline constexpr const char* kIsMandaFrist = "isMandaFrist";              // bool: stage rules shown once
inline constexpr const char* kSetMusic = "setmusic";                      // int, 1: music on when > 0
inline constexpr const char* kSetSound = "setsound";                      // int, 1: effects on when > 0
inline constexpr const char* kRole = "role";  // bool, true: the map's figure is a boy
inline constexpr const char* kLevelStarsFormat = "Elsfk_level_%d_stars";  // int: most stars at level %d
}  // namespace keys::blocks

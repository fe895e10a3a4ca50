#pragma once

// Settings-store keys of the star game, each spelled only here. The keys of more
// than one game (the level to play, "at_present_level") are in app/SharedKeys.h.
namespace keys::stars {
// The saved endless game.
inline constexpr const char* kIsArchive = "isArchive";
inline constexpr const char* kLevel = "level";
inline constexpr const char* kGrade = "grade";
inline constexpr const char* kCellFormat = "row%d%d_col";  // by column, then row (0-9 each)
inline constexpr const char* kWinBack = "win_back";
inline constexpr const char* kEnterLevelGrade = "enter_level_grade";
// Props.
inline constexpr const char* kBombs = "boom_property";
inline constexpr const char* kOneRecolours = "one_exch_property";
inline constexpr const char* kAllRecolours = "all_exch_property";
// Switches and the pause screen.
inline constexpr const char* kEffectsOff = "yx_isSelect";
inline constexpr const char* kMusicOff = "yy_isSelect";
inline constexpr const char* kWhichPicture = "which_picture";  // 1 endless game, 2 level game
inline constexpr const char* kWenxinTips = "wenxin_tips";
inline constexpr const char* kIsNewPlayer = "is_new_player";
// The level game.
inline constexpr const char* kMaxLevel = "star_max_level";
inline constexpr const char* kLevelGradeFormat = "level_%d_grade";  // by level
inline constexpr const char* kPlayerSelected = "player_selected";
}  // namespace keys::stars
